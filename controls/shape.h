// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TShape: a rectangle filled with its brush colour and outlined by a black
// pen 1 px wide.
#pragma once

#include <QWidget>

#include "controls/color.h"
#include "controls/control.h"

namespace tovrate::controls {

class TShape : public TControl<QWidget, WithHint> {
  Q_OBJECT

 public:
  // A white shape named `name` inside `parent`.
  TShape(QWidget* parent, const QString& name);

  // The fill colour, 0xRRGGBB; setting it repaints the shape.
  TColor BrushColor() const;
  void SetBrushColor(TColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor brush_color_ = 0xFFFFFF;
};

}  // namespace tovrate::controls
