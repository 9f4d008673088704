// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "banner_painter.h"

#include <QBrush>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <numbers>

#include "base/errors.h"
#include "calculator_painter.h"

namespace tovrate::artwork {
namespace {

// Paints the program's banner from back to front: sky, waves, disc, gloss, names and finally the
// calculator. Each step draws over the earlier ones through one shared painter, so their order
// decides what covers what. Positions are in unscaled banner pixels, and the image's device pixel
// ratio maps them to the requested scale. If the lettering's font is missing, an exception ends
// the painting.
constexpr int kTextLeft = 12;

// A QFont is only a request, and Qt silently substitutes another family when it has no match.
// QFontInfo tells which family was really found. The spacing is in pixels, added after each
// letter.
QFont Font(int pixel_size, double spacing = 0) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixel_size);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  // Another family would change every letter of the banner: better to stop.
  if (QFontInfo(font).family() != QStringLiteral("Liberation Sans")) {
    throw Exception("the Liberation Sans font is not installed");
  }
  return font;
}

void PaintSky(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kBannerHeight);
  sky.setColorAt(0.0, QColor(0x33, 0x7c, 0xe0));
  sky.setColorAt(0.45, QColor(0x1a, 0x52, 0xb0));
  sky.setColorAt(1.0, QColor(0x0b, 0x26, 0x63));
  p.fillRect(0, 0, kBannerWidth, kBannerHeight, sky);
  // A soft light behind the names.
  QRadialGradient glow(QPointF(70, 30), 110);
  glow.setColorAt(0, QColor(130, 190, 255, 80));
  // Beyond its radius the gradient goes on with this transparent last colour, so filling the whole
  // banner changes only the circle of light.
  glow.setColorAt(1, QColor(130, 190, 255, 0));
  p.fillRect(0, 0, kBannerWidth, kBannerHeight, glow);
}

// Three thin waves across the strip: a signal, for a program about bitrates.
void PaintWaves(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  struct Wave {
    double base, amplitude, length, phase;
    int alpha;
  };
  constexpr Wave kWaves[] = {
      {47, 7, 150, 0.0, 60},
      {51, 5, 110, 1.9, 40},
      {43, 9, 190, 3.6, 28},
  };
  for (const Wave& w : kWaves) {
    QPainterPath path;
    for (int x = 0; x <= kBannerWidth; ++x) {
      // Since y grows downwards, a positive sine lowers the line. The first wave starts at y 47
      // and a quarter length on, at x 37.5, reaches 54.
      const double y =
          w.base + w.amplitude * std::sin(2 * std::numbers::pi * x / w.length + w.phase);
      if (x == 0) {
        path.moveTo(x, y);
      } else {
        path.lineTo(x, y);
      }
    }
    p.strokePath(path, QPen(QColor(170, 215, 255, w.alpha), 1.2));
  }
}

// A compact disc behind the calculator: the blank that the film must fill.
void PaintDisc(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  const QPointF centre(206, 32);
  constexpr double kRadius = 29;
  QConicalGradient shine(centre, 30);
  shine.setColorAt(0.00, QColor(255, 255, 255, 70));
  shine.setColorAt(0.15, QColor(150, 230, 255, 40));
  shine.setColorAt(0.30, QColor(255, 180, 240, 55));
  shine.setColorAt(0.50, QColor(255, 255, 255, 25));
  shine.setColorAt(0.65, QColor(255, 240, 160, 55));
  shine.setColorAt(0.80, QColor(140, 255, 210, 35));
  // The same colour as at 0.00, so no seam shows where the sweep closes.
  shine.setColorAt(1.00, QColor(255, 255, 255, 70));
  QPainterPath ring;
  ring.addEllipse(centre, kRadius, kRadius);
  // The path's default odd-even rule leaves the inner circle unfilled, which makes the hole of the
  // disc.
  ring.addEllipse(centre, 9, 9);
  p.fillPath(ring, shine);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 240, 255, 110), 1));
  p.drawEllipse(centre, kRadius, kRadius);
  p.setPen(QPen(QColor(220, 240, 255, 60), 1));
  p.drawEllipse(centre, 13, 13);
  p.setPen(QPen(QColor(220, 240, 255, 90), 1));
  p.drawEllipse(centre, 9, 9);
  p.setPen(Qt::NoPen);
}

// Lightens the upper half and adds a bright top row and a dark bottom row. It comes before the
// names and the calculator, so it does not veil them.
void PaintGloss(QPainter& p) {
  QLinearGradient gloss(0, 0, 0, kBannerHeight / 2);
  gloss.setColorAt(0, QColor(255, 255, 255, 46));
  gloss.setColorAt(1, QColor(255, 255, 255, 6));
  p.fillRect(0, 0, kBannerWidth, kBannerHeight / 2, gloss);
  p.fillRect(0, 0, kBannerWidth, 1, QColor(0x8f, 0xbc, 0xf5));
  p.fillRect(0, kBannerHeight - 1, kBannerWidth, 1, QColor(0x06, 0x16, 0x3d));
}

// Draws `text` with its baseline starting at `at`, over a soft dark shadow.
void PaintShadowedText(QPainter& p, QPoint at, const QFont& font, const QString& text,
                       const QBrush& fill, int shadow_alpha) {
  // The shadow layer gets the target's pixel ratio, so its pixels match the target's one to one;
  // at a larger scale a plain layer would be stretched and blurred.
  const qreal scale = p.device()->devicePixelRatio();
  QImage shadow(qRound(kBannerWidth * scale), qRound(kBannerHeight * scale),
                QImage::Format_ARGB32_Premultiplied);
  shadow.setDevicePixelRatio(scale);
  shadow.fill(Qt::transparent);
  {
    QPainter sp(&shadow);
    sp.setFont(font);
    sp.setPen(QColor(4, 18, 60, shadow_alpha));
    sp.drawText(at + QPoint(1, 1), text);
    // The second copy, one pixel further out at half the strength, softens the edge: an alpha of
    // 150 is followed by 75.
    sp.setPen(QColor(4, 18, 60, shadow_alpha / 2));
    sp.drawText(at + QPoint(2, 2), text);
  }
  p.drawImage(0, 0, shadow);
  p.setFont(font);
  // Text is drawn with the pen, so a gradient has to be the pen's brush to colour the letters.
  p.setPen(QPen(fill, 1));
  p.drawText(at, text);
}

void PaintNames(QPainter& p) {
  const QFont maker = Font(10, 3);
  PaintShadowedText(p, QPoint(kTextLeft + 1, 16), maker, QStringLiteral("MIRDANE"),
                    QColor(0xb4, 0xd2, 0xff), 150);

  const QFont product = Font(31, 0.5);
  // The gradient is placed in banner coordinates, not relative to the text: it ends at 44, the
  // baseline of the product name, and has to move with it.
  QLinearGradient letters(0, 20, 0, 44);
  letters.setColorAt(0, QColor(255, 255, 255));
  letters.setColorAt(1, QColor(0xc4, 0xdb, 0xff));
  const QPoint product_at(kTextLeft - 1, 44);
  PaintShadowedText(p, product_at, product, QStringLiteral("Tovrate"), letters, 200);

  // The version follows the measured name on the same baseline: a width of 100 would put it at 11
  // + 100 + 4 = 115.
  const int product_width = QFontMetrics(product).horizontalAdvance(QStringLiteral("Tovrate"));
  const QFont version = Font(11, 0.5);
  PaintShadowedText(p, QPoint(product_at.x() + product_width + 4, 44), version,
                    QStringLiteral("v2.2"), QColor(0xff, 0xc8, 0x6a), 180);

  // An accent rule under the names, fading out to the right.
  QLinearGradient rule(kTextLeft, 0, kTextLeft + 150, 0);
  rule.setColorAt(0, QColor(0xff, 0xb0, 0x48, 220));
  rule.setColorAt(1, QColor(0xff, 0xb0, 0x48, 0));
  p.fillRect(kTextLeft, 51, 150, 1, rule);
}

}  // namespace

// The new image's pixels are uninitialised, so PaintSky has to come first and cover them all. The
// pixel ratio is set before painting because PaintShadowedText reads it from the painter's device.
QImage PaintBanner(int scale) {
  QImage banner(kBannerWidth * scale, kBannerHeight * scale, QImage::Format_RGB32);
  // The drawing stays in the banner's own pixels; the painter maps them.
  banner.setDevicePixelRatio(scale);
  QPainter p(&banner);
  PaintSky(p);
  PaintWaves(p);
  PaintDisc(p);
  PaintGloss(p);
  PaintNames(p);
  PaintCalculator(p, BannerCalculatorLayout(), TrueColours());
  p.end();
  // Callers get a plain image of the full pixel size: at scale 2 it is twice as wide and high,
  // with a ratio of 1.
  banner.setDevicePixelRatio(1);
  return banner;
}

}  // namespace tovrate::artwork
