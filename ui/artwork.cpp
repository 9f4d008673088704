#include "ui/artwork.h"

#include <QGuiApplication>
#include <QImage>

#include "ui/embedded_pictures.h"

namespace tovrate::ui {

namespace {

// A built-in picture as a pixmap: its pixels are compiled in, so nothing is
// decoded and no image plugin is loaded.
QPixmap ToPixmap(const EmbeddedPicture& picture) {
  const QImage image(picture.pixels, picture.width, picture.height, picture.width * 4,
                     picture.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  return QPixmap::fromImage(image);
}

}  // namespace

QIcon WindowIcon() {
  QIcon icon = QGuiApplication::windowIcon();
  if (!icon.isNull()) {
    return icon;
  }
  // Every size the artwork has: the pictures named "icon-<size>".
  for (const EmbeddedPicture& picture : EmbeddedPictures()) {
    if (picture.name.starts_with("icon-")) {
      icon.addPixmap(ToPixmap(picture));
    }
  }
  QGuiApplication::setWindowIcon(icon);
  return icon;
}

QPixmap BannerPicture() {
  for (const EmbeddedPicture& picture : EmbeddedPictures()) {
    if (picture.name == "banner") {
      return ToPixmap(picture);
    }
  }
  return QPixmap();
}

}  // namespace tovrate::ui
