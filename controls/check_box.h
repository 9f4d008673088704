// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The check box.
#pragma once

#include <QCheckBox>
#include <string>

#include "controls/control.h"
#include "controls/events.h"

namespace tovrate::controls {

// A check box. A click (or Space) toggles it. OnClick is raised on every
// change of its state: by the user, and by code when the state changes.
class TCheckBox : public TControl<QCheckBox, WithHint, WithFont> {
  Q_OBJECT

 public:
  // An unticked check box inside `parent`, with objectName `name`.
  TCheckBox(QWidget* parent, const QString& name);

  // The caption, UTF-8, as given (without the breaks of the word wrap).
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // Whether the box is ticked. SetChecked raises OnClick when the state
  // changes.
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked);

  // Word wrap breaks the caption into lines at the width beside the box.
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool word_wrap);

  // Raised through the event boundary on every change of the state.
  TNotifyEvent OnClick;

 protected:
  // A new size, font or style breaks a wrapped caption anew.
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Shows the caption, broken into lines when word wrap is on.
  void ShowCaption();

  QString caption_;
  bool word_wrap_ = false;
};

}  // namespace tovrate::controls
