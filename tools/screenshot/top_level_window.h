// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Finding another program's top-level window on the X display.
#pragma once

#include <string>

namespace tovrate::tools {

// A viewable window with a given title, and the child of the root window
// that holds it: the window manager's frame, or the window itself when no
// window manager has framed it.
struct TopLevelWindow {
  unsigned long frame = 0;
  unsigned long window = 0;
};

// Looks on `display` (the DISPLAY variable's when empty) for a viewable
// window titled `title` (its _NET_WM_NAME, exactly); both ids are 0 when
// there is none or the display cannot be opened. Opens and closes its own
// connection, and copes with windows that vanish while it looks.
TopLevelWindow FindTitledWindow(const std::string& display, const std::string& title);

// The frame (as above) of a viewable window titled `title` on the DISPLAY
// variable's display; 0 when there is none.
unsigned long FindTopLevelWindow(const std::string& title);

}  // namespace tovrate::tools
