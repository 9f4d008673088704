// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/on_window.h"

#include <QRect>
#include <QWidget>

namespace tovrate::controls {

bool LiesOnWindow(const QWidget& control) {
  // An empty control still stands at its place: a label without text does
  // not come and go with its caption.
  QRect area(QPoint(0, 0), control.size().expandedTo(QSize(1, 1)));
  // Below its window a widget always has a parent.
  for (const QWidget* widget = &control; !widget->isWindow(); widget = widget->parentWidget()) {
    area = area.translated(widget->pos()) & widget->parentWidget()->rect();
    if (area.isEmpty()) {
      return false;
    }
  }
  return true;
}

void PlacesChanged(QWidget& root) {
  if (auto* placed = dynamic_cast<TPlacedControl*>(&root)) {
    placed->PlaceChanged();
  }
  for (QWidget* child : root.findChildren<QWidget*>()) {
    if (auto* placed = dynamic_cast<TPlacedControl*>(child)) {
      placed->PlaceChanged();
    }
  }
}

}  // namespace tovrate::controls
