// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// make_artwork: draws the program's pictures and writes them into a folder
// (by default ui/resources of this source tree):
//   banner.bmp           the 295 x 64 banner, 24 bpp
//   banner@2x.png        the same banner in 590 x 128 pixels, for screens
//                        with two device pixels to a pixel
//   icon-<size>.png      the window icon, 16..128 px, RGBA
//   tovrate.ico          the application icon, 16 and 32 px at 4, 8, 24, 32 bpp
//   icon.svg             the window icon as a scalable picture, drawn as the
//                        largest PNG is
// With --sheet <file.png> it also writes an enlarged review sheet of them.
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <vector>

#include "banner_painter.h"
#include "base/errors.h"
#include "calculator_painter.h"
#include "contact_sheet.h"
#include "dib_files.h"
#include "icon_sizes.h"
#include "svg_icon.h"

namespace {

using tovrate::Exception;
using namespace tovrate::artwork;

QImage PaintIcon(int size, const CalculatorColours& colours) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  PaintCalculator(p, IconLayout(size), colours);
  p.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw Exception("cannot write " + path.toStdString());
  }
}

void WritePng(const QString& path, const QImage& image) {
  if (!image.save(path, "PNG")) {
    throw Exception("cannot write " + path.toStdString());
  }
}

void WriteArtwork(const QString& folder) {
  if (!QDir().mkpath(folder)) {
    throw Exception("cannot create " + folder.toStdString());
  }
  WriteFile(folder + "/banner.bmp", EncodeBmp24(PaintBanner()));
  WritePng(folder + "/banner@2x.png", PaintBanner(2));
  for (int size : kWindowIconSizes) {
    WritePng(folder + QString("/icon-%1.png").arg(size), PaintIcon(size, TrueColours()));
  }
  std::vector<IconImage> images;
  for (int size : kApplicationIconSizes) {
    for (int bits : kApplicationIconDepths) {
      // The 16-colour image is drawn in the palette's own colours; the deeper
      // ones are the window icon's picture of the same size.
      images.push_back({PaintIcon(size, bits == 4 ? SixteenColours() : TrueColours()), bits});
    }
  }
  WriteFile(folder + "/tovrate.ico", EncodeIco(images));
  WriteFile(folder + "/icon.svg", PaintSvgIcon(kWindowIconSizes.back()));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  QString folder = QStringLiteral(TOVRATE_ARTWORK_DIR);
  QString sheet;
  const QStringList args = QGuiApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--sheet" && i + 1 < args.size()) {
      sheet = args[++i];
    } else if (!args[i].startsWith("--")) {
      folder = args[i];
    } else {
      std::fprintf(stderr, "usage: make_artwork [output folder] [--sheet <file.png>]\n");
      return 2;
    }
  }
  try {
    WriteArtwork(folder);
    if (!sheet.isEmpty()) {
      WritePng(sheet, PaintContactSheet(folder));
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "make_artwork: %s\n", e.what());
    return 1;
  }
  return 0;
}
