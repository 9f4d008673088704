// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/radio_button.h"

#include "controls/event_boundary.h"

namespace tovrate::controls {

TRadioButton::TRadioButton(QWidget* parent, const QString& name) : TControl(parent, name) {
  ApplyTabStop();
  connect(this, &QRadioButton::toggled, this, [this] { ApplyTabStop(); });
  connect(this, &QRadioButton::clicked, this, [this] {
    if (selecting_) {
      selecting_ = false;
      RunGuarded(OnClick);
    }
  });
}

std::string TRadioButton::Caption() const {
  return text().toStdString();
}

void TRadioButton::SetCaption(const std::string& caption) {
  setText(QString::fromStdString(caption));
}

void TRadioButton::SetChecked(bool checked) {
  if (checked || !isChecked()) {
    setChecked(checked);
    return;
  }
  // The selected button of an exclusive group refuses to be cleared.
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(true);
}

void TRadioButton::nextCheckState() {
  // Qt asks for the next state only when a user action changes it, that is
  // when an unselected button is being selected.
  selecting_ = !isChecked();
  QRadioButton::nextCheckState();
}

void TRadioButton::focusInEvent(QFocusEvent* event) {
  // Qt makes the focused button of a group its only tab stop; here the
  // selected one stays the tab stop.
  QRadioButton::focusInEvent(event);
  if (parentWidget() == nullptr) {
    return;
  }
  for (TRadioButton* sibling :
       parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly)) {
    sibling->ApplyTabStop();
  }
}

void TRadioButton::ApplyTabStop() {
  setFocusPolicy(isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace tovrate::controls
