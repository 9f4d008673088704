// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/control_factory.h"

#include "controls/color.h"

namespace tovrate::ui {

// Picks one of two base fonts by kind, then changes only what that kind needs, so kWindow and
// kArial return their base font untouched.
controls::TFont LayoutFont(FontId id) {
  controls::TFont font = id == FontId::kWindow || id == FontId::kNote || id == FontId::kIndicator
                             ? controls::WindowFont()
                             : controls::ArialFont();
  switch (id) {
    case FontId::kWindow:
    case FontId::kArial:
      break;
    case FontId::kArialBold13:
      // The one kind that sets a height; the other bold kinds keep their base font's and differ in
      // colour.
      font.height = 13;
      font.bold = true;
      break;
    case FontId::kReport:
      font.bold = true;
      font.color = controls::clNavy;
      break;
    case FontId::kNote:
      font.bold = true;
      font.color = controls::clRed;
      break;
    case FontId::kIndicator:
      font.bold = true;
      font.color = controls::clGreen;
      break;
  }
  return font;
}

}  // namespace tovrate::ui
