// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "palette_reduction.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tovrate::artwork {
namespace {

// Counts how often each sufficiently opaque colour occurs in a picture and reduces the counts to a
// short palette. When the colours are too many, BuildPalette carries them as Weighted entries in
// boxes; WidestChannel picks the box to split and Average turns each final box into one colour.
// NearestIndex then maps a single colour onto a finished palette.
struct Weighted {
  QRgb colour;
  int count;
};

int Channel(QRgb c, int channel) {
  return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
}

// The channel along which `box` spreads widest, and that spread.
std::pair<int, int> WidestChannel(const std::vector<Weighted>& box) {
  int best = 0, spread = -1;
  for (int ch = 0; ch < 3; ++ch) {
    const auto [lo, hi] = std::minmax_element(box.begin(), box.end(), [&](auto& a, auto& b) {
      return Channel(a.colour, ch) < Channel(b.colour, ch);
    });
    const int s = Channel(hi->colour, ch) - Channel(lo->colour, ch);
    if (s > spread) {
      best = ch;
      spread = s;
    }
  }
  return {best, spread};
}

// Each colour weighs as much as its pixel count, and n / 2 rounds to the nearest: red 10 in three
// pixels and 20 in one give (50 + 2) / 4 = 13. The box must not be empty, or n is 0.
QRgb Average(const std::vector<Weighted>& box) {
  long long sum[3] = {0, 0, 0}, n = 0;
  for (const Weighted& w : box) {
    for (int ch = 0; ch < 3; ++ch) {
      sum[ch] += static_cast<long long>(Channel(w.colour, ch)) * w.count;
    }
    n += w.count;
  }
  return qRgb(static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
              static_cast<int>((sum[2] + n / 2) / n));
}

}  // namespace

QList<QRgb> StandardSixteenColours() {
  return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
          qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
          qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
          qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

QList<QRgb> BuildPalette(const QImage& image, int limit) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::map<QRgb, int> counts;
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb px = argb.pixel(x, y);
      if (qAlpha(px) >= 128) {
        ++counts[qRgb(qRed(px), qGreen(px), qBlue(px))];
      }
    }
  }
  counts.erase(qRgb(0, 0, 0));  // black is always the first entry
  QList<QRgb> palette{qRgb(0, 0, 0)};
  // Strictly less, because black already takes one entry: a limit of 256 leaves room for 255 other
  // colours.
  if (static_cast<int>(counts.size()) < limit) {
    for (const auto& [colour, count] : counts) {
      palette.append(colour);
    }
    return palette;
  }
  std::vector<std::vector<Weighted>> boxes(1);
  for (const auto& [colour, count] : counts) {
    boxes[0].push_back({colour, count});
  }
  while (static_cast<int>(boxes.size()) < limit - 1) {
    // Split the box with the widest spread at its weighted median.
    int widest = -1, widest_spread = 0, channel = 0;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
      if (boxes[i].size() < 2) {
        continue;
      }
      const auto [ch, spread] = WidestChannel(boxes[i]);
      if (spread > widest_spread) {
        widest = i;
        widest_spread = spread;
        channel = ch;
      }
    }
    if (widest < 0) {
      break;
    }
    std::vector<Weighted>& box = boxes[widest];
    std::sort(box.begin(), box.end(), [&](const Weighted& a, const Weighted& b) {
      return Channel(a.colour, channel) < Channel(b.colour, channel);
    });
    long long total = 0, running = 0;
    for (const Weighted& w : box) {
      total += w.count;
    }
    // Cuts where the lower part first holds half the pixels, not half the colours: counts 5, 1, 1,
    // 1 cut after the first. The bounds 1 and size - 1 leave at least one colour on both sides, so
    // counts 1, 1, 1, 5 cut before the last.
    size_t cut = 1;
    for (; cut < box.size() - 1; ++cut) {
      running += box[cut - 1].count;
      if (2 * running >= total) {
        break;
      }
    }
    // Copied out before the resize drops these entries. The push_back may move the boxes and leave
    // `box` dangling, so it comes last.
    std::vector<Weighted> upper(box.begin() + static_cast<long>(cut), box.end());
    box.resize(cut);
    boxes.push_back(std::move(upper));
  }
  for (const auto& box : boxes) {
    palette.append(Average(box));
  }
  return palette;
}

int NearestIndex(const QList<QRgb>& palette, QRgb colour) {
  int best = 0;
  long long best_distance = -1;
  for (int i = 0; i < palette.size(); ++i) {
    const long long dr = qRed(palette[i]) - qRed(colour);
    const long long dg = qGreen(palette[i]) - qGreen(colour);
    const long long db = qBlue(palette[i]) - qBlue(colour);
    // A difference of 10 costs 400 in green, 300 in red and 200 in blue. Equal distances keep the
    // lower index.
    const long long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (best_distance < 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace tovrate::artwork
