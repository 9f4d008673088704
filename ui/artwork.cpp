#include "ui/artwork.h"

#include <QGuiApplication>
#include <QImage>
#include <string_view>

#include "ui/embedded_pictures.h"

namespace tovrate::ui {

namespace {

constexpr std::string_view kIconNames[] = {"icon-16", "icon-24", "icon-32", "icon-48",
                                           "icon-64", "icon-72", "icon-96", "icon-128"};

// The built-in picture `name` as a pixmap: its pixels are compiled in, so
// nothing is decoded and no image plugin is loaded. A null pixmap for a name
// the build did not embed.
QPixmap Picture(std::string_view name) {
  for (const EmbeddedPicture& picture : EmbeddedPictures()) {
    if (picture.name == name) {
      const QImage image(
          picture.pixels, picture.width, picture.height, picture.width * 4,
          picture.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
      return QPixmap::fromImage(image);
    }
  }
  return QPixmap();
}

}  // namespace

QIcon WindowIcon() {
  QIcon icon = QGuiApplication::windowIcon();
  if (!icon.isNull()) {
    return icon;
  }
  for (const std::string_view name : kIconNames) {
    icon.addPixmap(Picture(name));
  }
  QGuiApplication::setWindowIcon(icon);
  return icon;
}

QPixmap BannerPicture() {
  return Picture("banner");
}

}  // namespace tovrate::ui
