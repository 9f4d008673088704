// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/shape.h"

#include <QPainter>

#include "controls/palette_color.h"

namespace tovrate::controls {

// Paints a filled rectangle with a black outline, and repaints when the brush colour changes.
TShape::TShape(QWidget* parent, const QString& name) : TControl(parent, name) {}

TColor TShape::BrushColor() const {
  return brush_color_;
}

void TShape::SetBrushColor(TColor color) {
  if (color == brush_color_) {
    return;
  }
  brush_color_ = color;
  update();
}

void TShape::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(brush_color_));
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height, so
  // both shrink by 1 to keep the right and bottom lines inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tovrate::controls
