// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calculator_painter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace tovrate::artwork {

// A step from key to key is the key's size plus the gap. In the banner, column 3 of row 4 starts
// at x = 229 + 3 * 9 = 256 and y = 26 + 4 * 7 = 54. The indices are not checked.
QRect CalculatorLayout::KeyRect(int column, int row) const {
  return QRect(keys_origin.x() + column * (key.width() + gap.width()),
               keys_origin.y() + row * (key.height() + gap.height()), key.width(), key.height());
}

// The union of the first and the last key leaves out the gap after the last one: the banner's keys
// take 34 x 33 pixels, as wide as its display. At least one column and one row are assumed.
QRect CalculatorLayout::KeysRect() const {
  return KeyRect(0, 0).united(KeyRect(columns - 1, rows - 1));
}

CalculatorColours TrueColours() {
  CalculatorColours c;
  c.case_top = QColor(0x55, 0x5d, 0x6d);
  c.case_bottom = QColor(0x24, 0x28, 0x31);
  c.case_outline = QColor(0x10, 0x13, 0x18);
  // White at alpha 80 of 255 lightens the case colour below it instead of replacing it.
  c.case_highlight = QColor(255, 255, 255, 80);
  c.display_frame = QColor(0x16, 0x19, 0x1f);
  c.display_top = QColor(0xd2, 0xe8, 0xbc);
  c.display_bottom = QColor(0xa3, 0xc8, 0x8c);
  c.digits = QColor(0x22, 0x30, 0x1c);
  c.key_top = QColor(0xfa, 0xfb, 0xfc);
  c.key_bottom = QColor(0xc6, 0xcc, 0xd5);
  c.key_shade = QColor(0x70, 0x77, 0x83);
  c.operator_top = QColor(0xff, 0xbe, 0x5c);
  c.operator_bottom = QColor(0xf0, 0x86, 0x17);
  c.operator_shade = QColor(0x9c, 0x52, 0x08);
  c.clear_top = QColor(0xff, 0x78, 0x66);
  c.clear_bottom = QColor(0xd9, 0x36, 0x28);
  c.clear_shade = QColor(0x86, 0x1c, 0x13);
  c.shadow = QColor(0, 0, 0, 120);
  return c;
}

// Each top and bottom pair gets one colour, so the gradients the painter builds from them come out
// flat and add no shades outside these ten.
CalculatorColours SixteenColours() {
  const QColor black(0, 0, 0), gray(128, 128, 128), silver(192, 192, 192), white(255, 255, 255);
  const QColor green(0, 128, 0), lime(0, 255, 0), yellow(255, 255, 0), olive(128, 128, 0);
  const QColor red(255, 0, 0), maroon(128, 0, 0);
  CalculatorColours c;
  c.case_top = c.case_bottom = gray;
  c.case_outline = black;
  c.case_highlight = silver;
  c.display_frame = black;
  c.display_top = c.display_bottom = green;
  c.digits = lime;
  c.key_top = c.key_bottom = white;
  c.key_shade = silver;
  c.operator_top = c.operator_bottom = yellow;
  c.operator_shade = olive;
  c.clear_top = c.clear_bottom = red;
  c.clear_shade = maroon;
  // Alpha 0 makes PaintShadow return at once, even for a layout that asks for a shadow, since a
  // blurred one would need in-between shades.
  c.shadow = QColor(0, 0, 0, 0);
  return c;
}

// The three small sizes are placed by hand, pixel by pixel, and the rest are computed. In each,
// the keys with their gaps are exactly as wide as the display: at 32 px, 4 * 3 + 3 * 1 = 15. A
// field a branch does not set keeps the struct's default.
CalculatorLayout IconLayout(int size) {
  CalculatorLayout l;
  if (size == 16) {
    l.body = QRect(2, 0, 12, 16);
    l.corner = 1;
    l.display = QRect(4, 2, 8, 3);
    l.keys_origin = QPoint(4, 6);
    l.columns = 3;
    l.rows = 3;
    l.key = QSize(2, 2);
    l.gap = QSize(1, 1);
    return l;
  }
  if (size == 24) {
    // The body ends one row above the picture's bottom, which leaves that row for the shadow of 1.
    l.body = QRect(3, 0, 17, 23);
    l.corner = 1;
    l.display = QRect(6, 3, 11, 4);
    l.keys_origin = QPoint(6, 10);
    l.columns = 3;
    l.rows = 4;
    l.key = QSize(3, 2);
    l.gap = QSize(1, 1);
    l.shadow = 1;
    return l;
  }
  if (size == 32) {
    l.body = QRect(5, 0, 21, 30);
    l.corner = 2;
    l.display = QRect(8, 4, 15, 6);
    l.keys_origin = QPoint(8, 13);
    l.columns = 4;
    l.rows = 4;
    l.key = QSize(3, 3);
    l.gap = QSize(1, 1);
    l.shadow = 2;
    l.digit_height = 4;
    return l;
  }
  // Larger pictures scale the 32 px design, each measure rounded to whole
  // pixels so that every key has the same size.
  const double unit = size / 32.0;
  // A size of 48 gives unit 1.5, gap 1, key 5 x 4 and pad 4, so the keys take 23 x 24 pixels. The
  // lower bound keeps neighbouring keys apart when rounding would give 0.
  const int gap = std::max(1, static_cast<int>(std::lround(unit * 0.8)));
  const int key_width = static_cast<int>(std::lround((15 * unit - 3 * gap) / 4));
  const int key_height = static_cast<int>(std::lround(key_width * 0.78));
  const int pad = std::max(3, static_cast<int>(std::lround(2.5 * unit)));
  const int keys_width = 4 * key_width + 3 * gap;
  // The 5 rows and 4 gaps here must agree with l.rows below, or the keys no longer end one pad
  // above the case's edge.
  const int keys_height = 5 * key_height + 4 * gap;
  l.shadow = static_cast<int>(std::lround(1.5 * unit));
  l.body.setWidth(keys_width + 2 * pad + 2);
  // The body gives up as many rows at the bottom as the shadow is offset downwards.
  l.body.setHeight(size - l.shadow);
  l.body.moveTopLeft(QPoint((size - l.body.width()) / 2, 0));
  l.corner = static_cast<int>(std::lround(2.5 * unit));
  // The display gets the height that is left after the outline's two rows, three pads (above,
  // between and below), the display frame's two rows and the keys. At 48 px: 46 - 2 - 12 - 2 - 24
  // = 6. It thus absorbs the rounding of the other measures.
  const int display_height = l.body.height() - 2 - 3 * pad - 2 - keys_height;
  l.display =
      QRect(l.body.left() + 1 + pad, l.body.top() + 1 + pad + 1, keys_width, display_height);
  // bottom() is the display's last row, so + 2 steps past it and the frame's row. At 48 px the
  // display ends at row 11, the frame is row 12 and the keys start at 17.
  l.keys_origin = QPoint(l.display.left(), l.display.bottom() + 2 + pad);
  l.columns = 4;
  l.rows = 5;
  l.key = QSize(key_width, key_height);
  l.gap = QSize(gap, gap);
  l.smooth = true;
  l.digit_height = static_cast<int>(std::lround(display_height * 0.66));
  return l;
}

// Fixed numbers in the banner's own unscaled pixels. Keys 7 wide stay below the 10 that PaintKey
// wants for a symbol, and digits 7 high below the 10 for unlit segments.
CalculatorLayout BannerCalculatorLayout() {
  CalculatorLayout l;
  l.body = QRect(225, 4, 42, 58);
  l.corner = 4;
  l.display = QRect(229, 9, 34, 12);
  l.keys_origin = QPoint(229, 26);
  l.columns = 4;
  l.rows = 5;
  l.key = QSize(7, 5);
  l.gap = QSize(2, 2);
  l.smooth = true;
  l.shadow = 3;
  l.digit_height = 7;
  return l;
}

namespace {

QLinearGradient Vertical(const QRect& r, const QColor& top, const QColor& bottom) {
  // QRect::bottom() is the last row inside, hence + 1 to span the full height. The coordinates are
  // absolute, so the gradient must be made from the very rectangle it fills.
  QLinearGradient g(0, r.top(), 0, r.bottom() + 1);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

// A rectangle with stair-cut corners of `radius` pixels, filled without
// antialiasing: the pixel-drawn counterpart of a rounded rectangle.
void FillStairRect(QPainter& p, const QRect& r, int radius, const QBrush& brush) {
  // This happens in normal use: PaintCase passes corner - 1 for the inner area, which is 0 for a
  // corner of 1.
  if (radius <= 0) {
    p.fillRect(r, brush);
    return;
  }
  // The shape is the union of radius + 1 rectangles, each narrower and taller than the one before.
  // With radius 2 the top row starts 2 pixels in, the next 1 pixel and the third at the edge. They
  // overlap, so a translucent brush would add up in the middle.
  for (int k = 0; k <= radius; ++k) {
    p.fillRect(r.adjusted(k, radius - k, -k, -(radius - k)), brush);
  }
}

// Blurs `image` in place with two passes of a box of 2 * `radius` + 1 pixels.
void BoxBlur(QImage& image, int radius) {
  const int w = image.width(), h = image.height();
  for (int pass = 0; pass < 2; ++pass) {
    for (int vertical = 0; vertical < 2; ++vertical) {
      // Sums are read from a copy, since the image is overwritten while neighbours still need the
      // old values.
      const QImage source = image.copy();
      const int lines = vertical ? w : h, length = vertical ? h : w;
      for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
          std::array<int, 4> sum{};
          for (int k = i - radius; k <= i + radius; ++k) {
            if (k < 0 || k >= length) {
              continue;
            }
            const QRgb px = vertical ? source.pixel(line, k) : source.pixel(k, line);
            sum[0] += qRed(px);
            sum[1] += qGreen(px);
            sum[2] += qBlue(px);
            sum[3] += qAlpha(px);
          }
          // The divisor stays the full width at the borders too, so pixels outside the image count
          // as transparent. With radius 1, a lone alpha of 90 in one direction becomes 30, 30, 30
          // after one pass and 10, 20, 30, 20, 10 after two.
          const int n = 2 * radius + 1;
          const QRgb out = qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n);
          if (vertical) {
            image.setPixel(line, i, out);
          } else {
            image.setPixel(i, line, out);
          }
        }
      }
    }
  }
}

// Whether `p` paints a scalable picture (SVG), which holds shapes only: no
// blurred image and no pen of a gradient.
bool Scalable(const QPainter& p) {
  return p.paintEngine() != nullptr && p.paintEngine()->type() == QPaintEngine::SVG;
}

// The blurred shadow as shapes: rounded rectangles from `blur` px inside
// `r` to `blur` px outside it, all of them faint, so that they add up to a
// soft edge where the blur has one.
void PaintLayeredShadow(QPainter& p, const QRectF& r, double corner, int blur,
                        const QColor& colour) {
  // One layer for each whole step from + blur to - blur. A blur of 2 gives 5 layers, and a colour
  // of alpha 120 then about 0.15 for each.
  const int layers = 2 * blur + 1;
  QColor layer = colour;
  // Faint layers over each other are fainter than their sum: 1.6 brings the
  // middle, under all of them, near the colour's own strength.
  layer.setAlphaF(colour.alphaF() / layers * 1.6);
  p.setPen(Qt::NoPen);
  p.setBrush(layer);
  for (int k = 0; k < layers; ++k) {
    // The corner radius changes by the same amount as the edge, so the layers' curves keep a
    // common centre.
    const double grow = blur - k;
    p.drawRoundedRect(r.adjusted(-grow, -grow, grow, grow), corner + grow, corner + grow);
  }
}

// Raster targets get a real blur, scalable ones the layered shapes. Both start from the same
// rectangle, so a change of offset or inset has to be made in both branches.
void PaintShadow(QPainter& p, const CalculatorLayout& l, const QColor& colour) {
  if (l.shadow <= 0 || colour.alpha() == 0) {
    return;
  }
  if (Scalable(p)) {
    const QRectF r = QRectF(l.body).translated(l.shadow * 0.5, l.shadow);
    // Two passes of the box blur below spread twice its radius.
    const int blur = 2 * std::max(1, l.shadow / 2);
    PaintLayeredShadow(p, r.adjusted(1, 1, -1, 0), l.corner, blur, colour);
    return;
  }
  // The image is as large as the whole device, so the blur has room beyond the body and the
  // layout's coordinates hold in it unchanged.
  const QSize device(p.device()->width(), p.device()->height());
  QImage shadow(device, QImage::Format_ARGB32_Premultiplied);
  shadow.fill(Qt::transparent);
  {
    // The block ends this painter before BoxBlur reads and writes the image's pixels directly.
    QPainter sp(&shadow);
    sp.setRenderHint(QPainter::Antialiasing, l.smooth);
    sp.setPen(Qt::NoPen);
    sp.setBrush(colour);
    // The shadow falls a full offset down but only half of it to the right.
    const QRectF r = QRectF(l.body).translated(l.shadow * 0.5, l.shadow);
    sp.drawRoundedRect(r.adjusted(1, 1, -1, 0), l.corner, l.corner);
  }
  BoxBlur(shadow, std::max(1, l.shadow / 2));
  p.drawImage(0, 0, shadow);
}

void PaintCase(QPainter& p, const CalculatorLayout& l, const CalculatorColours& c) {
  const QRect inner = l.body.adjusted(1, 1, -1, -1);
  if (!l.smooth) {
    FillStairRect(p, l.body, l.corner, c.case_outline);
    // One pixel of the outline stays visible all round because `inner` is that much smaller, and
    // its corner is cut one step less to match.
    FillStairRect(p, inner, l.corner - 1, Vertical(inner, c.case_top, c.case_bottom));
    // A light edge along the top and the left catches the light.
    p.fillRect(QRect(inner.left() + std::max(0, l.corner - 1), inner.top(),
                     inner.width() - 2 * std::max(0, l.corner - 1), 1),
               c.case_highlight);
    // Starting at least one row down keeps this line off the top one. The highlight may be
    // translucent, and a shared pixel would come out brighter.
    p.fillRect(QRect(inner.left(), inner.top() + std::max(1, l.corner - 1), 1, inner.height() / 2),
               c.case_highlight);
    return;
  }
  const double radius = l.corner;
  p.setPen(Qt::NoPen);
  p.setBrush(c.case_outline);
  p.drawRoundedRect(QRectF(l.body), radius, radius);
  p.setBrush(Vertical(inner, c.case_top, c.case_bottom));
  p.drawRoundedRect(QRectF(inner), radius - 1, radius - 1);
  // The bevel: a light line inside the outline that fades towards the bottom.
  QColor fade = c.case_highlight;
  // The end colour is the highlight with alpha 0 rather than plain transparent, so only the
  // strength changes along the fade.
  fade.setAlpha(0);
  // The fade ends at 60% of the height. Below that the gradient keeps its last colour, which is
  // invisible.
  QLinearGradient bevel(0, inner.top(), 0, inner.top() + inner.height() * 0.6);
  bevel.setColorAt(0, c.case_highlight);
  bevel.setColorAt(1, fade);
  if (Scalable(p)) {
    // The same line as a ring filled with the fade.
    QPainterPath ring;
    ring.addRoundedRect(QRectF(inner), radius - 1, radius - 1);
    // A painter path fills by the odd-even rule unless told otherwise, so the second rectangle
    // cuts a hole and a ring one pixel wide remains.
    ring.addRoundedRect(QRectF(inner).adjusted(1, 1, -1, -1), radius - 2, radius - 2);
    p.setBrush(QBrush(bevel));
    p.drawPath(ring);
    return;
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(bevel), 1));
  // The pen is centred on its path, so moving in by half a pixel makes the line cover exactly one
  // row or column of pixels.
  p.drawRoundedRect(QRectF(inner).adjusted(0.5, 0.5, -0.5, -0.5), radius - 1.5, radius - 1.5);
  // PaintDisplay and PaintKey draw rounded rectangles without setting a pen, and would outline
  // them with the bevel if it stayed.
  p.setPen(Qt::NoPen);
}

// The seven segments of one digit, a..g, as bits 0..6.
constexpr std::array<int, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                           0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// Paints a seven-segment digit `segments` with its top-left pixel at `at`.
void PaintDigit(QPainter& p, QPoint at, int width, int height, int stroke, int segments,
                const QColor& colour) {
  // `mid` is the top row of the middle stroke. For height 7 and stroke 1 it lies 3 rows down, and
  // `upper` and `lower` are both 4, so the halves share that row and leave no break.
  const int x = at.x(), y = at.y(), mid = y + (height - stroke) / 2;
  const int upper = mid - y + stroke, lower = y + height - mid;
  const std::array<QRect, 7> rects = {
      QRect(x, y, width, stroke),                     // a
      QRect(x + width - stroke, y, stroke, upper),    // b
      QRect(x + width - stroke, mid, stroke, lower),  // c
      QRect(x, y + height - stroke, width, stroke),   // d
      QRect(x, mid, stroke, lower),                   // e
      QRect(x, y, stroke, upper),                     // f
      QRect(x, mid, width, stroke),                   // g
  };
  for (int s = 0; s < 7; ++s) {
    // Bit s lights rects[s]: the 7 is 0x07, bits 0 to 2, so a, b and c.
    if (segments & (1 << s)) {
      p.fillRect(rects[s], colour);
    }
  }
}

void PaintDisplay(QPainter& p, const CalculatorLayout& l, const CalculatorColours& c) {
  const QRect& d = l.display;
  if (l.smooth) {
    p.setBrush(c.display_frame);
    p.drawRoundedRect(QRectF(d.adjusted(-1, -1, 1, 1)), 1.5, 1.5);
  } else if (l.body.width() >= 16) {
    // Of the icon layouts only the 16 px one, with a body 12 wide, goes without a frame.
    p.fillRect(d.adjusted(-1, -1, 1, 1), c.display_frame);
  }
  p.fillRect(d, Vertical(d, c.display_top, c.display_bottom));
  if (l.digit_height <= 0) {
    return;
  }
  // "700": the megabytes of a CD blank, right-aligned as a calculator shows it.
  constexpr std::string_view kShown = "700";
  const int h = l.digit_height;
  const int stroke = std::max(1, static_cast<int>(std::lround(h / 7.0)));
  // About three fifths of the height, 4 for a height of 7. Below 3 there would be no opening
  // between the two upright strokes.
  const int w = std::max(3, (h * 3 + 3) / 5);
  const int spacing = std::max(1, stroke);
  const int top = d.top() + (d.height() - h) / 2;
  const int margin = std::max(1, (d.height() - h) / 2);
  // x is the left edge of the last digit. In the banner: 262 + 1 - 2 - 4 = 257, and the others
  // follow at 252 and 247.
  int x = d.right() + 1 - margin - w;
  // Large displays show the unlit segments faintly, as a real LCD does; on
  // small ones they would only blur the digits.
  const bool ghosts = l.smooth && h >= 10;
  QColor ghost = c.digits;
  // 12% of the digits' alpha: 255 becomes 30.
  ghost.setAlpha(c.digits.alpha() * 12 / 100);
  // Digits are placed from the right edge leftwards, so the text is walked backwards. It may hold
  // digits only, as each character indexes kSegments.
  for (auto it = kShown.rbegin(); it != kShown.rend(); ++it) {
    if (ghosts) {
      PaintDigit(p, QPoint(x, top), w, h, stroke, kSegments[8], ghost);
    }
    PaintDigit(p, QPoint(x, top), w, h, stroke, kSegments[*it - '0'], c.digits);
    x -= w + spacing;
  }
}

// The symbols of the operator column, top to bottom, and of the clear key.
enum class Glyph { kNone, kDivide, kTimes, kMinus, kPlus, kEquals, kClear };

// Paints `glyph` centred on the key face `face`, in whole pixels.
void PaintGlyph(QPainter& p, const QRect& face, Glyph glyph, const QColor& colour) {
  // Setting the lowest bit raises an even result by one: a face 16 high gives 13, and one 15 high
  // gives 13 too.
  const int g = (face.height() - 3) | 1;  // odd, so that a middle row exists
  const int x = face.left() + (face.width() - g) / 2;
  const int y = face.top() + (face.height() - g) / 2;
  const int mid = g / 2;
  auto dot = [&](int dx, int dy) { p.fillRect(QRect(x + dx, y + dy, 1, 1), colour); };
  // `to` is exclusive here and in `column`, so (0, g) covers the whole width.
  auto row = [&](int dy, int from, int to) {
    p.fillRect(QRect(x + from, y + dy, to - from, 1), colour);
  };
  auto column = [&](int dx, int from, int to) {
    p.fillRect(QRect(x + dx, y + from, 1, to - from), colour);
  };
  switch (glyph) {
    case Glyph::kDivide:
      row(mid, 0, g);
      dot(mid, 0);
      dot(mid, g - 1);
      break;
    case Glyph::kTimes:
      for (int i = 0; i < g; ++i) {
        dot(i, i);
        dot(g - 1 - i, i);
      }
      break;
    case Glyph::kMinus:
      row(mid, 0, g);
      break;
    case Glyph::kPlus:
      row(mid, 0, g);
      column(mid, 0, g);
      break;
    case Glyph::kEquals:
      row(mid - 1, 0, g);
      row(mid + 1, 0, g);
      break;
    case Glyph::kClear:
      // The corner pixels on the left are left out, which rounds the C: with g = 5 the bars cover
      // 1 to 4 and the upright rows 1 to 3.
      row(0, 1, g);
      row(g - 1, 1, g);
      column(0, 1, g - 1);
      break;
    case Glyph::kNone:
      break;
  }
}

void PaintKey(QPainter& p, const CalculatorLayout& l, const QRect& r, const QColor& top,
              const QColor& bottom, const QColor& shade, Glyph glyph = Glyph::kNone) {
  if (!l.smooth) {
    // Keys of 2 rows, as at 16 and 24 px, are all face. From 3 rows up, the last one becomes the
    // shade.
    if (r.height() >= 3) {
      const QRect face = r.adjusted(0, 0, 0, -1);
      p.fillRect(face, Vertical(face, top, bottom));
      p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shade);
    } else {
      p.fillRect(r, Vertical(r, top, bottom));
    }
    return;
  }
  const double radius = std::clamp(r.width() / 5.0, 1.0, 3.0);
  p.setBrush(shade);
  p.drawRoundedRect(QRectF(r), radius, radius);
  // The shade was drawn over the whole key, so shortening the face leaves it showing as a lip: 1
  // row for a key 5 high, 4 for one 20 high.
  const QRect face = r.adjusted(0, 0, 0, -std::max(1, r.height() / 5));
  p.setBrush(Vertical(face, top, bottom));
  p.drawRoundedRect(QRectF(face), radius, radius);
  // Keys large enough to carry a symbol get one.
  if (glyph != Glyph::kNone && r.width() >= 10) {
    PaintGlyph(p, face, glyph, QColor(255, 255, 255, 235));
  }
}

void PaintKeys(QPainter& p, const CalculatorLayout& l, const CalculatorColours& c) {
  constexpr Glyph kOperators[] = {Glyph::kDivide, Glyph::kTimes, Glyph::kMinus, Glyph::kPlus,
                                  Glyph::kEquals};
  for (int row = 0; row < l.rows; ++row) {
    for (int column = 0; column < l.columns; ++column) {
      const QRect r = l.KeyRect(column, row);
      // The clear key is tested before the operator column, so it keeps its red whatever the
      // number of columns.
      if (column == 0 && row == 0) {
        PaintKey(p, l, r, c.clear_top, c.clear_bottom, c.clear_shade, Glyph::kClear);
      } else if (column == l.columns - 1) {
        // kOperators has exactly five entries, one for each row. Layouts with 3 or 4 rows get
        // operator colours without symbols.
        const Glyph glyph = l.rows == 5 ? kOperators[row] : Glyph::kNone;
        PaintKey(p, l, r, c.operator_top, c.operator_bottom, c.operator_shade, glyph);
      } else {
        PaintKey(p, l, r, c.key_top, c.key_bottom, c.key_shade);
      }
    }
  }
}

}  // namespace

// The parts are painted back to front, each over the last. The helpers rely on the pen and the
// antialiasing set here, and save and restore give the caller's painter back as it was.
void PaintCalculator(QPainter& painter, const CalculatorLayout& layout,
                     const CalculatorColours& colours) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, layout.smooth);
  painter.setPen(Qt::NoPen);
  PaintShadow(painter, layout, colours.shadow);
  PaintCase(painter, layout, colours);
  PaintDisplay(painter, layout, colours);
  PaintKeys(painter, layout, colours);
  painter.restore();
}

}  // namespace tovrate::artwork
