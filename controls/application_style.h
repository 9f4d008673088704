// The application style: the platform's own style, with hints that appear
// after the mouse has rested 500 ms on a control (how long a hint stays is
// set per control, SetHint: 2500 ms), and check boxes and radio buttons whose
// marks are as small as the layout was designed for, so their captions fit.
#pragma once

#include <QProxyStyle>
#include <string>

namespace tovrate::controls {

inline constexpr int kHintPauseMs = 500;
inline constexpr int kHintShowMs = 2500;
inline constexpr int kMarkSize = 13;
inline constexpr int kMarkSpacing = 4;

class TApplicationStyle : public QProxyStyle {
 public:
  // Wraps the platform's default style.
  TApplicationStyle() = default;

  // The base style's hints, except the tooltip wake-up delay: kHintPauseMs.
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

  // The base style's metrics, except the check box's and the radio button's
  // mark (kMarkSize square) and the space between mark and caption
  // (kMarkSpacing).
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

// Gives `widget` the hint `hint` (UTF-8): shown after kHintPauseMs for
// kHintShowMs. An empty hint shows none.
void ApplyHint(QWidget& widget, const std::string& hint);

// Makes TApplicationStyle the application's style (the application owns it).
void InstallApplicationStyle();

}  // namespace tovrate::controls
