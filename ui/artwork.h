// The program's built-in pictures: the window icon and the banner.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tovrate::ui {

// The window icon, a small calculator in every size it comes in. Read once
// per process and kept as the application's icon, which every window
// without an icon of its own shows.
QIcon WindowIcon();

// The banner at the top of the main window.
QPixmap BannerPicture();

}  // namespace tovrate::ui
