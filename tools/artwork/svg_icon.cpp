// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "svg_icon.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QSvgGenerator>

#include "base/errors.h"
#include "calculator_painter.h"

namespace tovrate::artwork {

// Records the calculator's painting as SVG text in memory, then replaces the millimetre size in
// the root tag with pixels and returns the result as UTF-8.
QByteArray PaintSvgIcon(int size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(size, size));
  svg.setViewBox(QRect(0, 0, size, size));
  svg.setTitle(QStringLiteral("Tovrate"));
  svg.setDescription(QStringLiteral("A pocket calculator"));
  QPainter p;
  if (!p.begin(&svg)) {
    throw Exception("cannot paint the scalable icon");
  }
  PaintCalculator(p, IconLayout(size), TrueColours());
  // The generator writes its document out when painting ends, so the buffer must not be read
  // before this.
  p.end();
  // The generator gives the size in millimetres; an icon theme's picture
  // has it in pixels.
  QByteArray svg_text = buffer.data();
  static const QRegularExpression kMillimetres(
      QStringLiteral(R"(<svg width="[0-9.]+mm" height="[0-9.]+mm")"));
  const QString text = QString::fromUtf8(svg_text);
  const QRegularExpressionMatch found = kMillimetres.match(text);
  // A root tag worded differently is an error, so a picture still sized in millimetres is not
  // returned.
  if (!found.hasMatch()) {
    throw Exception("the scalable icon has no size to set");
  }
  QString sized = text;
  // Both %1 marks take the one argument: size 128 gives width="128" height="128". The viewBox
  // stays as set.
  sized.replace(found.capturedStart(), found.capturedLength(),
                QStringLiteral(R"(<svg width="%1" height="%1")").arg(size));
  return sized.toUtf8();
}

}  // namespace tovrate::artwork
