// TShape: a rectangle filled with its brush colour and outlined by a black
// pen 1 px wide.
#pragma once

#include <QWidget>
#include <string>

#include "controls/color.h"

namespace tovrate::controls {

class TShape : public QWidget {
  Q_OBJECT

 public:
  // A white shape named `name` inside `parent`.
  TShape(QWidget* parent, const QString& name);

  // Places the shape relative to its parent's top-left corner.
  void SetBounds(int left, int top, int width, int height);

  // The fill colour, 0xRRGGBB; setting it repaints the shape.
  TColor BrushColor() const;
  void SetBrushColor(TColor color);

  // The hint (UTF-8), shown for kHintShowMs; empty shows none.
  void SetHint(const std::string& hint);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor brush_color_ = 0xFFFFFF;
};

}  // namespace tovrate::controls
