// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Qt 6.4's AT-SPI bridge answers a control's extents in window coordinates
// from a rectangle whose left and top edges it moved to the window's corner
// but whose right and bottom edges it kept, so the width and height grow by
// the window's place on the screen. No value an accessible view gives can
// put that right, so these questions are answered beside the bridge; every
// other message goes on to it.
#pragma once

namespace tovrate::controls {

// Puts the answer in front of the bridge whenever screen readers get
// active; calling it again does nothing.
void InstallWindowExtents();

}  // namespace tovrate::controls
