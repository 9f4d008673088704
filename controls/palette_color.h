// Writing a TColor into a widget's palette.
#pragma once

#include <QPalette>

#include "controls/color.h"

class QWidget;

namespace tovrate::controls {

// Gives `widget` `color` for `role` in every colour group. A system colour
// is not written: the role goes back to following the application palette.
void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color);

// The RGB value that `widget` shows for `role` in the active group.
TColor PaletteColor(const QWidget& widget, QPalette::ColorRole role);

}  // namespace tovrate::controls
