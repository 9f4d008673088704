// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program's built-in pictures: the window icon and the banner.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tovrate::ui {

// The window icon, a small calculator in the sizes a window manager draws
// it in, up to 64 px; Qt picks the one for the screen's device pixel ratio
// (the 32 px picture for a 16 px icon at 2x). The larger sizes are for the
// desktop entry's icon, installed with the program. Read once per process
// and kept as the application's icon, which every window without an icon
// of its own shows.
QIcon WindowIcon();

// The banner at the top of the main window, 295 x 64 pixels in the window,
// for a screen with `device_pixel_ratio` device pixels to a pixel: the 1x
// picture at 1 or less, the 2x picture at 2 or more, and in between the 2x
// picture scaled smoothly to the ratio.
QPixmap BannerPicture(qreal device_pixel_ratio);

}  // namespace tovrate::ui
