// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "contact_sheet.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "icon_sizes.h"

namespace tovrate::artwork {
namespace {

// Lays the generated files out on one tall image to be looked at. PaintContactSheet hands a y
// position through four sections; each loads its files from the folder, draws from that y down and
// returns the y for the next, and the sheet is cropped at the last one. Load and IcoDirectory
// throw when a file cannot be read, which abandons the whole sheet. The icon file is read twice,
// by Qt for the pictures and byte by byte for the directory and the masks, and the two are matched
// by index.
constexpr int kSheetWidth = 1880, kMargin = 20;

QImage Load(const QString& path) {
  QImage image(path);
  if (image.isNull()) {
    throw Exception("cannot read " + path.toStdString());
  }
  return image;
}

QImage Enlarged(const QImage& image, int factor) {
  return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void Checkerboard(QPainter& p, const QRect& r) {
  p.fillRect(r, QColor(0xee, 0xee, 0xee));
  for (int y = r.top(); y < r.bottom(); y += 8) {
    // Every second row starts 8 pixels further right, which staggers the cells; the intersection
    // trims those that reach past the edge.
    for (int x = r.left() + ((y - r.top()) / 8 % 2) * 8; x < r.right(); x += 16) {
      p.fillRect(QRect(x, y, 8, 8).intersected(r), QColor(0xcc, 0xcc, 0xcc));
    }
  }
}

// One image as the icon file's directory lists it.
struct IcoEntry {
  int width, bits;
  QImage mask;  // the AND mask: white where the image is transparent
};

// The icon file's directory, in order, with each image's AND mask. Qt's
// reader ignores the mask of 24 bpp images, so the sheet applies it itself.
std::vector<IcoEntry> IcoDirectory(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw Exception("cannot read " + path.toStdString());
  }
  const QByteArray data = file.readAll();
  // The lambdas below read `data` through this one, so running past its end throws.
  auto byte = [&](qsizetype at) {
    if (at >= data.size()) {
      throw Exception(path.toStdString() + " is cut short");
    }
    return static_cast<unsigned char>(data[at]);
  };
  auto u16 = [&](qsizetype at) { return byte(at) | byte(at + 1) << 8; };
  auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
  std::vector<IcoEntry> entries;
  for (int i = 0; i < u16(4); ++i) {
    const int at = 6 + 16 * i;
    // The width serves as the height too, as EncodeIco accepts only square images.
    const int w = byte(at), bits = u16(at + 6);
    const qsizetype dib = u32(at + 12);
    // A zero count of used colours means the full palette: 16 at 4 bpp, 256 at 8 bpp, none above
    // that.
    const int colours = u32(dib + 32) ? u32(dib + 32) : bits <= 8 ? 1 << bits : 0;
    // The mask follows the header, the palette and the colour rows. For 16 pixels at 4 bpp these
    // take 40 + 64 + 128 bytes, so it starts 232 after `dib`.
    const qsizetype mask_at = dib + u32(dib) + 4 * colours + (w * bits + 31) / 32 * 4 * w;
    QImage mask(w, w, QImage::Format_RGB32);
    for (int y = 0; y < w; ++y) {
      for (int x = 0; x < w; ++x) {
        // Mask rows run from the bottom up, padded to 4 bytes, and the highest bit of a byte is
        // its leftmost pixel.
        const bool hidden =
            byte(mask_at + (w - 1 - y) * ((w + 31) / 32 * 4) + x / 8) & (0x80 >> (x % 8));
        mask.setPixel(x, y, hidden ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
      }
    }
    entries.push_back({w, bits, mask});
  }
  return entries;
}

// Caption text, then returns the y below it.
int Caption(QPainter& p, int y, const QString& text) {
  p.setPen(QColor(0xe8, 0xe8, 0xe8));
  // drawText takes the baseline, hence the 14 below the top; the step of 22 leaves room for the
  // 13-pixel font.
  p.drawText(kMargin, y + 14, text);
  return y + 22;
}

int Banners(QPainter& p, int y, const QString& folder) {
  const QImage banner = Load(folder + "/banner.bmp");
  y = Caption(p, y,
              QStringLiteral("banner.bmp 1:1 (right: the hot spot outlined), 4:1, and its right "
                             "part 8:1 with the hot spot"));
  p.drawImage(kMargin, y, banner);
  // A separate copy, so that the banner can still be enlarged without the outline.
  QImage marked = banner.convertToFormat(QImage::Format_RGB32);
  {
    QPainter mp(&marked);
    mp.setPen(QColor(255, 0, 255));
    // A 1-pixel pen covers one column and one row more than the rectangle's size, so taking 1 off
    // keeps the outline on x 240..251, y 40..52.
    mp.drawRect(QRect(240, 40, 12, 13).adjusted(0, 0, -1, -1));
  }
  p.drawImage(kMargin + banner.width() + 20, y, marked);
  y += banner.height() + 10;
  p.drawImage(kMargin, y, Enlarged(banner, 4));
  y += 4 * banner.height() + 10;
  // Starting at 180 leaves 115 of the 295 columns; at 8:1 two such pieces end at 20 + 920 + 10 +
  // 920 = 1870, within the sheet's 1880.
  const QRect right(180, 0, banner.width() - 180, banner.height());
  p.drawImage(kMargin, y, Enlarged(banner.copy(right), 8));
  p.drawImage(kMargin + 8 * right.width() + 10, y, Enlarged(marked.copy(right), 8));
  return y + 8 * banner.height() + 20;
}

int IconsOnBackgrounds(QPainter& p, int y, const QString& folder) {
  y = Caption(p, y, QStringLiteral("icon-*.png, 1:1, on four backgrounds"));
  const QColor backgrounds[] = {QColor(255, 255, 255), QColor(0xd4, 0xd0, 0xc8),
                                QColor(0x20, 0x22, 0x26), QColor(0x3a, 0x6e, 0xa5)};
  int x = kMargin;
  for (const QColor& background : backgrounds) {
    int width = 8;
    for (int size : kWindowIconSizes) {
      width += size + 8;
    }
    p.fillRect(QRect(x, y, width, 128 + 16), background);
    int ix = x + 8;
    for (int size : kWindowIconSizes) {
      p.drawImage(ix, y + 8 + 128 - size, Load(folder + QString("/icon-%1.png").arg(size)));
      ix += size + 8;
    }
    y += 128 + 16;
  }
  return y + 20;
}

int IconsEnlarged(QPainter& p, int y, const QString& folder) {
  y = Caption(p, y, QStringLiteral("icon-*.png enlarged (x8, x6, x4, x3, x2, x2, x1, x1)"));
  int x = kMargin, tallest = 0;
  for (int size : kWindowIconSizes) {
    // Whole factors only: 16 grows by 8 and 48 by 2, while sizes above 128 stay as they are.
    const int factor = std::max(1, 128 / size);
    const QImage big = Enlarged(Load(folder + QString("/icon-%1.png").arg(size)), factor);
    // Wraps to a new row below the tallest picture of this one.
    if (x + big.width() > kSheetWidth - kMargin) {
      x = kMargin;
      y += tallest + 10;
      tallest = 0;
    }
    Checkerboard(p, QRect(QPoint(x, y), big.size()));
    p.drawImage(x, y, big);
    x += big.width() + 10;
    tallest = std::max(tallest, big.height());
  }
  return y + tallest + 20;
}

int IcoImages(QPainter& p, int y, const QString& folder) {
  const QString path = folder + "/tovrate.ico";
  const auto directory = IcoDirectory(path);
  y = Caption(p, y,
              QStringLiteral("tovrate.ico read back by Qt (%1 images), enlarged: on a "
                             "checkerboard, on the desktop blue, and the AND mask")
                  .arg(directory.size()));
  QImageReader reader(path);
  int x = kMargin, row_height = 0;
  for (size_t i = 0; i < directory.size(); ++i) {
    if (!reader.jumpToImage(static_cast<int>(i))) {
      throw Exception("the icon file's image " + std::to_string(i) + " cannot be found");
    }
    // ARGB32 can hold the transparency set below. A failed read stays null through the conversion,
    // so the test still catches it.
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
      throw Exception("the icon file's image " + std::to_string(i) + " does not decode");
    }
    // Images of 32 bpp keep their own alpha. The inner x and y are pixels of this image and hide
    // the position on the sheet.
    if (directory[i].bits < 32) {
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (directory[i].mask.pixel(x, y) == qRgb(255, 255, 255)) {
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
          }
        }
      }
    }
    const QImage big = Enlarged(image, 128 / image.width());
    Checkerboard(p, QRect(QPoint(x, y), big.size()));
    p.drawImage(x, y, big);
    const QRect blue(QPoint(x, y + big.height() + 4), big.size());
    p.fillRect(blue, QColor(0x3a, 0x6e, 0xa5));
    p.drawImage(blue.topLeft(), big);
    p.setPen(QColor(0xe8, 0xe8, 0xe8));
    p.drawText(x, blue.bottom() + 16,
               QString("%1 px, %2 bpp").arg(directory[i].width).arg(directory[i].bits));
    // The same factor as the picture's, so that both can be compared pixel by pixel.
    const QImage mask = Enlarged(directory[i].mask, 128 / image.width());
    p.drawImage(x, blue.bottom() + 24, mask);
    x += big.width() + 12;
    // Picture, copy on blue and mask are equally high; the gaps between them take 4 + 23 rows,
    // which the 36 covers.
    row_height = std::max(row_height, 3 * big.height() + 36);
  }
  return y + row_height + 20;
}

}  // namespace

QImage PaintContactSheet(const QString& folder) {
  // The height is an upper limit: whatever a section draws below 2400 falls outside the image and
  // is lost.
  QImage sheet(kSheetWidth, 2400, QImage::Format_RGB32);
  sheet.fill(QColor(0x44, 0x46, 0x4a));
  QPainter p(&sheet);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(13);
  p.setFont(font);
  int y = 10;
  y = Banners(p, y, folder);
  y = IconsOnBackgrounds(p, y, folder);
  y = IconsEnlarged(p, y, folder);
  y = IcoImages(p, y, folder);
  p.end();
  return sheet.copy(0, 0, kSheetWidth, y);
}

}  // namespace tovrate::artwork
