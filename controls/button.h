// The push button.
#pragma once

#include <QPushButton>
#include <string>

#include "controls/events.h"
#include "controls/font.h"

namespace tovrate::controls {

// A push button. A mouse click, or Space or Enter while it has the focus,
// raises OnClick. It is never a default button: Enter pressed elsewhere
// presses no button, and Escape never presses one.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  // A button inside `parent`, with objectName `name` and no caption.
  TButton(QWidget* parent, const QString& name);

  // Places the button at (left, top) in its parent, with the outer size.
  void SetBounds(int left, int top, int width, int height);

  // The caption, UTF-8.
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // Shows `hint` as the tooltip for kHintShowMs (2500 ms); an empty hint shows none.
  void SetHint(const std::string& hint);

  // Applies `font` (ApplyFont).
  void SetFont(const TFont& font);

  // Raised through the event boundary each time the button is pressed.
  TNotifyEvent OnClick;

 protected:
  // Enter or Return without modifiers presses the button.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tovrate::controls
