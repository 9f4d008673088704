#include "ui/artwork.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QString>

// The pictures live in this static library; the program must ask for them.
static void LoadArtwork() {
  Q_INIT_RESOURCE(artwork);
}

namespace tovrate::ui {

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 72, 96, 128};

// Reads a built-in picture in its known format. With the format named and
// detection off, Qt decodes PNG and BMP itself and never loads its image
// plugins, which would cost the start-up several libraries.
QImage ReadArtwork(const QString& path, const char* format) {
  LoadArtwork();
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  reader.setDecideFormatFromContent(false);
  return reader.read();
}

}  // namespace

QIcon WindowIcon() {
  QIcon icon = QGuiApplication::windowIcon();
  if (!icon.isNull()) {
    return icon;
  }
  for (const int size : kIconSizes) {
    icon.addPixmap(
        QPixmap::fromImage(ReadArtwork(QStringLiteral(":/tovrate/icon-%1.png").arg(size), "png")));
  }
  QGuiApplication::setWindowIcon(icon);
  return icon;
}

QPixmap BannerPicture() {
  return QPixmap::fromImage(ReadArtwork(QStringLiteral(":/tovrate/banner.bmp"), "bmp"));
}

}  // namespace tovrate::ui
