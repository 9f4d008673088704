// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The application style: the platform's own style, with hints that appear
// after the mouse has rested 500 ms on a control (how long a hint stays is
// set per control, SetHint: 2500 ms), check boxes and radio buttons whose
// marks are as small as the layout was designed for, so their captions fit,
// and that take clicks anywhere in their bounds, and group boxes whose
// frame's top line runs through the middle of the caption, where the
// layout's controls expect it.
#pragma once

#include <QProxyStyle>
#include <string>

namespace tovrate::controls {

inline constexpr int kHintPauseMs = 500;
inline constexpr int kHintShowMs = 2500;
inline constexpr int kMarkSize = 13;
inline constexpr int kMarkSpacing = 4;
inline constexpr int kCaptionIndent = 8;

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

  // The click area of a check box or radio button is its whole bounds (also
  // the extent that screen readers report).
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget = nullptr) const override;

  // A group box's caption stands kCaptionIndent in from the frame's left
  // edge, so that the top line shows on both sides of it.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl sub_control, const QWidget* widget = nullptr) const override;

  // A group box: an etched frame whose top line runs through the caption's
  // middle, broken where the caption stands, then the base style's caption.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Gives `widget` the hint `hint` (UTF-8): shown after kHintPauseMs for
// kHintShowMs. An empty hint shows none.
void ApplyHint(QWidget& widget, const std::string& hint);

// Makes TApplicationStyle the application's style (the application owns it).
void InstallApplicationStyle();

}  // namespace tovrate::controls
