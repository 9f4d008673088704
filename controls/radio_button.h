// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The radio button.
#pragma once

#include <QRadioButton>
#include <string>

#include "controls/control.h"
#include "controls/events.h"

namespace tovrate::controls {

// A radio button. The radio buttons that share a parent form one exclusive
// group: selecting one clears the others. OnClick is raised when the user
// selects the button (a click, Space, an arrow key within the group), not
// when it was selected already and not for changes made by code. Only the
// selected button of a group is a tab stop; the others can still be
// clicked.
class TRadioButton : public TControl<QRadioButton, WithHint, WithFont> {
  Q_OBJECT

 public:
  // An unselected radio button inside `parent`, with objectName `name`.
  TRadioButton(QWidget* parent, const QString& name);

  // The caption, UTF-8.
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // Whether the button is selected. SetChecked(true) clears the other
  // buttons of the group; SetChecked(false) clears this one, which may leave
  // the group with none selected. Neither raises OnClick.
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked);

  // Raised through the event boundary when the user selects the button.
  TNotifyEvent OnClick;

 protected:
  // Called by Qt only when a user action selects the button.
  void nextCheckState() override;
  // Keeps the selected button the group's tab stop.
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Makes the button a tab stop exactly while it is selected.
  void ApplyTabStop();

  bool selecting_ = false;  // a user action is selecting the button
};

}  // namespace tovrate::controls
