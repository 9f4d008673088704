// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Fonts as the layout gives them: a family, a character height in pixels,
// boldness, a colour and a character set.
#pragma once

#include <string>

#include "controls/color.h"

class QFont;
class QWidget;

namespace tovrate::controls {

inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int RUSSIAN_CHARSET = 204;

struct TFont {
  std::string name = "MS Sans Serif";
  int height = 11;  // character height in pixels, without internal leading
  bool bold = false;
  TColor color = clWindowText;
  int charset = DEFAULT_CHARSET;
};

// The window font and the layout's Arial font.
TFont WindowFont();
TFont ArialFont();

// The Qt font that shows `font`: the family (or a metric-compatible
// substitute where it is missing), the pixel size and weight; not the colour.
QFont QtFont(const TFont& font);

// Gives `widget` the font: the family (or a metric-compatible substitute
// where it is missing), the pixel size and weight, and the text colour.
void ApplyFont(QWidget& widget, const TFont& font);

}  // namespace tovrate::controls
