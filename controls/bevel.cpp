// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/bevel.h"

#include <QPainter>

namespace tovrate::controls {

// Paints a dark row at y 0 and a light one at y 1 across the current width, in palette colors, and
// ignores the rest of its height.
TBevel::TBevel(QWidget* parent, const QString& name) : TControl(parent, name) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(0, 0, width(), 1, palette().color(QPalette::Dark));
  painter.fillRect(0, 1, width(), 1, palette().color(QPalette::Light));
}

}  // namespace tovrate::controls
