// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Reducing a true-colour picture to a palette for the icon file's 4 and
// 8 bits-per-pixel images.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace tovrate::artwork {

// The 16 colours of the standard VGA palette, black first.
QList<QRgb> StandardSixteenColours();

// A palette of at most `limit` colours (2..256) for the pixels of `image`
// whose alpha is at least 128: the colours themselves when there are few
// enough, else the averages of a median cut. Black comes first, for the
// transparent pixels.
QList<QRgb> BuildPalette(const QImage& image, int limit);

// The index of the colour in `palette` nearest to `colour` (alpha ignored).
int NearestIndex(const QList<QRgb>& palette, QRgb colour);

}  // namespace tovrate::artwork
