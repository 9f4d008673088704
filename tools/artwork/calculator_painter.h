// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The pocket calculator that the banner and every icon show: one drawing,
// laid out per size so that small pictures stay on whole pixels.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tovrate::artwork {

// Where the parts of one calculator lie, in whole pixels of the target.
struct CalculatorLayout {
  QRect body;          // the case, its outline included
  int corner = 0;      // radius of the case's corners; 1 cuts the corner pixels
  QRect display;       // the LCD window, its frame outside this rectangle
  QPoint keys_origin;  // top-left pixel of the first key
  int columns = 4;
  int rows = 5;
  QSize key;             // one key
  QSize gap;             // between neighbouring keys
  bool smooth = false;   // antialiased rounding; false draws pixel by pixel
  int shadow = 0;        // offset of the soft drop shadow, 0 for none
  int digit_height = 0;  // height of the LCD digits, 0 for none

  // The rectangle of the key in `column`, `row` (both from 0).
  QRect KeyRect(int column, int row) const;
  // The rectangle that all keys cover.
  QRect KeysRect() const;
};

// The colours of one calculator; top and bottom are the ends of a vertical
// gradient (equal for a flat look).
struct CalculatorColours {
  QColor case_top, case_bottom, case_outline, case_highlight;
  QColor display_frame, display_top, display_bottom, digits;
  QColor key_top, key_bottom, key_shade;                 // digit keys
  QColor operator_top, operator_bottom, operator_shade;  // the right column
  QColor clear_top, clear_bottom, clear_shade;           // the first key
  QColor shadow;                                         // alpha sets its strength
};

// The full-colour calculator.
CalculatorColours TrueColours();
// The same calculator in the 16 standard palette colours, flat, no shadow.
CalculatorColours SixteenColours();

// The layout of the window icon's picture of `size` x `size` pixels. Sizes 16,
// 24 and 32 are drawn by hand on whole pixels; larger ones are derived.
CalculatorLayout IconLayout(int size);

// The layout of the calculator at the right of the 295 x 64 banner. Its keys
// cover the rectangle x 240..251, y 40..52, the banner's hidden hot spot.
CalculatorLayout BannerCalculatorLayout();

// Paints the calculator laid out by `layout` in `colours` onto `painter`,
// whose device is already cleared. Leaves the painter's state unchanged.
void PaintCalculator(QPainter& painter, const CalculatorLayout& layout,
                     const CalculatorColours& colours);

}  // namespace tovrate::artwork
