// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The push button.
#pragma once

#include <QPushButton>
#include <string>

#include "controls/control.h"
#include "controls/events.h"

namespace tovrate::controls {

// A push button. A mouse click, or Space or Enter while it has the focus,
// raises OnClick. It is never a default button: Enter pressed elsewhere
// presses no button, and Escape never presses one.
class TButton : public TControl<QPushButton, WithHint, WithFont> {
  Q_OBJECT

 public:
  // A button inside `parent`, with objectName `name` and no caption.
  TButton(QWidget* parent, const QString& name);

  // The caption, UTF-8.
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // Raised through the event boundary each time the button is pressed.
  TNotifyEvent OnClick;

 protected:
  // Enter or Return without modifiers presses the button.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tovrate::controls
