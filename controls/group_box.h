// TGroupBox: a framed panel with its caption at the top left. Its children
// are placed relative to its own top-left corner; it takes no focus.
#pragma once

#include <QGroupBox>
#include <string>

#include "controls/font.h"

namespace tovrate::controls {

class TGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  // An empty group box named `name` inside `parent`.
  TGroupBox(QWidget* parent, const QString& name);

  // The caption (UTF-8).
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // Places the box relative to its parent's top-left corner.
  void SetBounds(int left, int top, int width, int height);

  // The caption's font; children without a font of their own use it too.
  void SetFont(const TFont& font);
};

}  // namespace tovrate::controls
