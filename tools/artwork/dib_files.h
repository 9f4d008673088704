// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Writers of the Windows bitmap formats: the banner's BMP file and the
// application icon's ICO file, both built from device-independent bitmaps.
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace tovrate::artwork {

// An uncompressed 24 bits-per-pixel BMP file of `image` (alpha dropped).
QByteArray EncodeBmp24(const QImage& image);

// One image of an icon file: a square picture and the depth to store it at.
struct IconImage {
  QImage picture;  // ARGB32; square, 1..255 px
  int bits = 32;   // 4, 8, 24 or 32
};

// An ICO file holding `images` in the given order. 4 and 8 bpp images get a
// palette (the standard 16 colours; a reduced palette of up to 256); every
// image carries an AND mask, which hides the pixels whose alpha is below 128
// (in a 32 bpp image, those whose alpha is 0); 32 bpp images keep their alpha
// channel. Throws tovrate::Exception for an
// unsupported depth or size.
QByteArray EncodeIco(const std::vector<IconImage>& images);

}  // namespace tovrate::artwork
