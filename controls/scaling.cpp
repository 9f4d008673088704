// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/scaling.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <cstdint>

namespace tovrate::controls {

// Scales layout lengths in whole pixels and measures text height. The product is formed in 64
// bits, and half the divisor is added to its magnitude before the sign returns: -5 * 1 / 2 gives
// (5 + 1) / 2 = 3, so -3.
int MulDiv(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t divisor = std::llabs(std::int64_t{denominator});
  const std::int64_t magnitude = (std::llabs(product) + divisor / 2) / divisor;
  const bool negative = (product < 0) != (denominator < 0);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect ScaleRect(const QRect& rect, int numerator, int denominator) {
  const int left = MulDiv(rect.x(), numerator, denominator);
  const int top = MulDiv(rect.y(), numerator, denominator);
  // The right edge is scaled, not the width: at 3/2, x 1 and width 1 give edges 2 and 3, where a
  // neighbour starting at 2 also lands on 3.
  const int right = MulDiv(rect.x() + rect.width(), numerator, denominator);
  const int bottom = MulDiv(rect.y() + rect.height(), numerator, denominator);
  return QRect(left, top, right - left, bottom - top);
}

int TextHeight(const QFont& font) {
  const QFontMetricsF metrics(font);
  return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

}  // namespace tovrate::controls
