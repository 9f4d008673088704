// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "dib_files.h"

#include <QList>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "palette_reduction.h"

namespace tovrate::artwork {
namespace {

// Every number in these formats is little-endian.
void Put16(QByteArray& out, std::uint16_t v) {
  out.append(static_cast<char>(v & 0xff));
  out.append(static_cast<char>(v >> 8));
}

void Put32(QByteArray& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.append(static_cast<char>((v >> shift) & 0xff));
  }
}

// Bytes of one bitmap row of `width` pixels at `bits` per pixel: rows are
// padded to whole 32-bit words.
int RowBytes(int width, int bits) {
  return (width * bits + 31) / 32 * 4;
}

// BITMAPINFOHEADER: 40 bytes, uncompressed, about 96 dpi.
void PutInfoHeader(QByteArray& out, int width, int height, int bits, int image_bytes,
                   int colours_used) {
  constexpr std::uint32_t kPixelsPerMetre = 3780;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);  // planes
  Put16(out, static_cast<std::uint16_t>(bits));
  Put32(out, 0);  // no compression
  Put32(out, static_cast<std::uint32_t>(image_bytes));
  Put32(out, kPixelsPerMetre);
  Put32(out, kPixelsPerMetre);
  Put32(out, static_cast<std::uint32_t>(colours_used));
  Put32(out, 0);  // all colours important
}

void PutPalette(QByteArray& out, const QList<QRgb>& palette, int entries) {
  for (int i = 0; i < entries; ++i) {
    const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
    out.append(static_cast<char>(qBlue(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qRed(c)));
    out.append('\0');
  }
}

// A pixel that images without alpha leave out: less than half opaque.
bool Hidden(QRgb px) {
  return qAlpha(px) < 128;
}

// The colour pixels of an icon image, bottom row first.
void PutColourRows(QByteArray& out, const QImage& argb, int bits, const QList<QRgb>& palette) {
  const int w = argb.width();
  for (int y = argb.height() - 1; y >= 0; --y) {
    QByteArray row(RowBytes(w, bits), '\0');
    for (int x = 0; x < w; ++x) {
      const QRgb px = argb.pixel(x, y);
      switch (bits) {
        case 4: {
          const int index = Hidden(px) ? 0 : NearestIndex(palette, px);
          row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
          break;
        }
        case 8:
          row[x] = static_cast<char>(Hidden(px) ? 0 : NearestIndex(palette, px));
          break;
        case 24: {
          const QRgb c = Hidden(px) ? qRgb(0, 0, 0) : px;
          row[3 * x] = static_cast<char>(qBlue(c));
          row[3 * x + 1] = static_cast<char>(qGreen(c));
          row[3 * x + 2] = static_cast<char>(qRed(c));
          break;
        }
        default:  // 32: straight (not premultiplied) alpha
          row[4 * x] = static_cast<char>(qBlue(px));
          row[4 * x + 1] = static_cast<char>(qGreen(px));
          row[4 * x + 2] = static_cast<char>(qRed(px));
          row[4 * x + 3] = static_cast<char>(qAlpha(px));
          break;
      }
    }
    out.append(row);
  }
}

// The AND mask: one bit a pixel, set where the picture is transparent. A
// 32 bpp image masks only its fully transparent pixels, so that a reader that
// uses both keeps the soft edges of the alpha channel.
void PutMaskRows(QByteArray& out, const QImage& argb, int bits) {
  const int w = argb.width();
  for (int y = argb.height() - 1; y >= 0; --y) {
    QByteArray row(RowBytes(w, 1), '\0');
    for (int x = 0; x < w; ++x) {
      const QRgb px = argb.pixel(x, y);
      if (bits == 32 ? qAlpha(px) == 0 : Hidden(px)) {
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
    out.append(row);
  }
}

// One icon image as a DIB: header, palette, colour rows, mask rows.
QByteArray IconDib(const IconImage& image) {
  const QImage argb = image.picture.convertToFormat(QImage::Format_ARGB32);
  const int w = argb.width(), h = argb.height();
  QList<QRgb> palette;
  int entries = 0;
  if (image.bits == 4) {
    palette = StandardSixteenColours();
    entries = 16;
  } else if (image.bits == 8) {
    palette = BuildPalette(argb, 256);
    entries = 256;
  }
  const int colour_bytes = RowBytes(w, image.bits) * h;
  const int mask_bytes = RowBytes(w, 1) * h;
  QByteArray dib;
  // The height counts the colour rows and the mask rows together.
  PutInfoHeader(dib, w, 2 * h, image.bits, colour_bytes + mask_bytes, entries);
  PutPalette(dib, palette, entries);
  PutColourRows(dib, argb, image.bits, palette);
  PutMaskRows(dib, argb, image.bits);
  return dib;
}

}  // namespace

QByteArray EncodeBmp24(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  const int pixel_bytes = RowBytes(w, 24) * h;
  constexpr int kHeaders = 14 + 40;
  QByteArray out;
  out.append("BM");
  Put32(out, static_cast<std::uint32_t>(kHeaders + pixel_bytes));
  Put32(out, 0);  // two reserved words
  Put32(out, kHeaders);
  PutInfoHeader(out, w, h, 24, pixel_bytes, 0);
  PutColourRows(out, rgb.convertToFormat(QImage::Format_ARGB32), 24, {});
  return out;
}

QByteArray EncodeIco(const std::vector<IconImage>& images) {
  std::vector<QByteArray> dibs;
  for (const IconImage& image : images) {
    const int w = image.picture.width();
    if (w < 1 || w > 255 || image.picture.height() != w) {
      throw Exception("an icon image must be square and 1 to 255 pixels wide, not " +
                      std::to_string(w) + " x " + std::to_string(image.picture.height()));
    }
    if (image.bits != 4 && image.bits != 8 && image.bits != 24 && image.bits != 32) {
      throw Exception("an icon image cannot have " + std::to_string(image.bits) +
                      " bits per pixel");
    }
    dibs.push_back(IconDib(image));
  }
  constexpr int kDirectory = 6, kEntry = 16;
  QByteArray out;
  // ICONDIR: reserved, type 1 (icon), count.
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(images.size()));
  std::uint32_t offset = kDirectory + kEntry * static_cast<std::uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // ICONDIRENTRY: width, height, palette colours (0: none or 256), reserved,
    // planes, bits per pixel, bytes, offset.
    const int w = images[i].picture.width();
    out.append(static_cast<char>(w));
    out.append(static_cast<char>(w));
    out.append(static_cast<char>(images[i].bits == 4 ? 16 : 0));
    out.append('\0');
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(images[i].bits));
    Put32(out, static_cast<std::uint32_t>(dibs[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(dibs[i].size());
  }
  for (const QByteArray& dib : dibs) {
    out.append(dib);
  }
  return out;
}

}  // namespace tovrate::artwork
