// The application style: the platform's own style, with hints that appear
// after the mouse has rested 500 ms on a control. How long a hint stays is
// set per control (SetHint: 2500 ms).
#pragma once

#include <QProxyStyle>

namespace tovrate::controls {

inline constexpr int kHintPauseMs = 500;
inline constexpr int kHintShowMs = 2500;

class THintStyle : public QProxyStyle {
 public:
  // Wraps the platform's default style.
  THintStyle() = default;

  // The base style's hints, except the tooltip wake-up delay: kHintPauseMs.
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

// Makes THintStyle the application's style (the application owns it).
void InstallHintStyle();

}  // namespace tovrate::controls
