// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Scaling the layout when the window font's text height differs from the
// height the layout was designed for.
#pragma once

#include <QRect>

class QFont;

namespace tovrate::controls {

// value * numerator / denominator, rounded to the nearest whole number with
// halves away from zero, computed without overflow. denominator must not be 0.
int MulDiv(int value, int numerator, int denominator);

// `rect` with its left and top edges and its right and bottom edges each
// scaled by numerator / denominator, so that controls that touched before
// still touch.
QRect ScaleRect(const QRect& rect, int numerator, int denominator);

// The text height of `font` on this system in pixels: its ascent and its
// descent, each rounded up to whole pixels (a line of the 11 px window font
// counts 13).
int TextHeight(const QFont& font);

}  // namespace tovrate::controls
