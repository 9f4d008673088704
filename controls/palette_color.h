// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Writing a TColor into a widget's palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <initializer_list>

#include "controls/color.h"

class QWidget;

namespace tovrate::controls {

// Gives `widget` `color` for `role` in every colour group. A system colour
// is not written: the role goes back to following the application palette.
void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color);
// The same for several roles at once, with one palette change.
void SetPaletteColor(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
                     TColor color);

// A fixed colour as Qt's opaque colour.
QColor ToQColor(TColor color);

// The RGB value that `widget` shows for `role` in the active group.
TColor PaletteColor(const QWidget& widget, QPalette::ColorRole role);

}  // namespace tovrate::controls
