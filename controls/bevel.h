// TBevel: one etched horizontal line along its top edge, lowered (a shadow
// line with a highlight line below it).
#pragma once

#include <QWidget>

namespace tovrate::controls {

class TBevel : public QWidget {
  Q_OBJECT

 public:
  // A bevel named `name` inside `parent`. Mouse events pass through it to
  // whatever lies below.
  TBevel(QWidget* parent, const QString& name);

  // Places the bevel relative to its parent's top-left corner; the line
  // runs along the top edge, the full width.
  void SetBounds(int left, int top, int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tovrate::controls
