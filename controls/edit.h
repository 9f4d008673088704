// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The single-line edit box.
#pragma once

#include <QLineEdit>
#include <string>

#include "controls/control.h"
#include "controls/events.h"

namespace tovrate::controls {

// One line of text. A read-only edit lets the user select and copy its text
// but not change it; a disabled edit is greyed and takes no focus. Every
// change of the text raises OnChange, a program write included, and a write
// of the text it already holds raises nothing.
class TEdit : public TControl<QLineEdit, WithHint, WithFont> {
  Q_OBJECT

 public:
  // An empty edit inside `parent`, with objectName `name`; a tab stop.
  TEdit(QWidget* parent, const QString& name);

  // The text, UTF-8. SetText raises OnChange when the text differs.
  std::string Text() const;
  void SetText(const std::string& text);

  // Read-only: the text can be selected and copied but not changed.
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool read_only);

  // A tab stop is reached with Tab; any edit can still be clicked into.
  bool TabStop() const;
  void SetTabStop(bool tab_stop);

  // Raised through the event boundary on every change of the text.
  TNotifyEvent OnChange;
};

}  // namespace tovrate::controls
