// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/artwork.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <string_view>

#include "ui/embedded_pictures.h"

namespace tovrate::ui {

namespace {

// A built-in picture as a pixmap: its pixels are compiled in, so nothing is
// decoded and no image plugin is loaded.
QImage ToImage(const EmbeddedPicture& picture) {
  return QImage(picture.pixels, picture.width, picture.height, picture.width * 4,
                picture.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QPixmap ToPixmap(const EmbeddedPicture& picture) {
  return QPixmap::fromImage(ToImage(picture));
}

const EmbeddedPicture* FindPicture(std::string_view name) {
  for (const EmbeddedPicture& picture : EmbeddedPictures()) {
    if (picture.name == name) {
      return &picture;
    }
  }
  return nullptr;
}

}  // namespace

QIcon WindowIcon() {
  QIcon icon = QGuiApplication::windowIcon();
  if (!icon.isNull()) {
    return icon;
  }
  // The pictures named "icon-<size>", each part of the window's icon
  // property on X11, which the start-up builds and sends whole: the build
  // embeds the sizes a window manager draws (ui/CMakeLists.txt).
  for (const EmbeddedPicture& picture : EmbeddedPictures()) {
    if (picture.name.starts_with("icon-")) {
      icon.addPixmap(ToPixmap(picture));
    }
  }
  QGuiApplication::setWindowIcon(icon);
  return icon;
}

QPixmap BannerPicture(qreal device_pixel_ratio) {
  const EmbeddedPicture* normal = FindPicture("banner");
  const EmbeddedPicture* fine = FindPicture("banner@2x");
  if (normal == nullptr || fine == nullptr) {
    return QPixmap();
  }
  if (device_pixel_ratio <= 1) {
    return ToPixmap(*normal);
  }
  QPixmap pixmap;
  if (device_pixel_ratio >= 2) {
    pixmap = ToPixmap(*fine);
    pixmap.setDevicePixelRatio(2);
    return pixmap;
  }
  const QSize size(static_cast<int>(std::lround(normal->width * device_pixel_ratio)),
                   static_cast<int>(std::lround(normal->height * device_pixel_ratio)));
  pixmap = QPixmap::fromImage(
      ToImage(*fine).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  return pixmap;
}

}  // namespace tovrate::ui
