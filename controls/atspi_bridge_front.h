// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What Qt 6.4's AT-SPI bridge answers wrongly or not at all, answered in
// front of it on its bus; every other message goes on to it.
//
// - A control's extents in window coordinates: the bridge takes them from
//   a rectangle whose left and top edges it moved to the window's corner
//   but whose right and bottom edges it kept, so the width and height grow
//   by the window's place on the screen. No value an accessible view gives
//   can put that right.
// - An object's locale (the Accessible interface's Locale property), which
//   the bridge does not give: the default locale, the language of the
//   program's texts, as the bridge answers for the application.
#pragma once

namespace tovrate::controls {

// Puts the answers in front of the bridge whenever screen readers get
// active; calling it again does nothing.
void InstallBridgeFront();

}  // namespace tovrate::controls
