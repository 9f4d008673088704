// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/edit.h"

#include "controls/event_boundary.h"
#include "controls/one_line.h"

namespace tovrate::controls {

TEdit::TEdit(QWidget* parent, const QString& name) : TControl(parent, name) {
  setFocusPolicy(Qt::StrongFocus);
  KeepToOneLine(*this);
  // The lambda reads OnChange at each change, so a handler assigned after construction is the one
  // that runs; while none is assigned, RunGuarded returns without calling anything.
  connect(this, &QLineEdit::textChanged, this, [this] { RunGuarded(OnChange); });
}

std::string TEdit::Text() const {
  return text().toStdString();
}

void TEdit::SetText(const std::string& text) {
  setText(QString::fromStdString(text));
}

void TEdit::SetReadOnly(bool read_only) {
  setReadOnly(read_only);
}

bool TEdit::TabStop() const {
  return focusPolicy() == Qt::StrongFocus;
}

void TEdit::SetTabStop(bool tab_stop) {
  // ClickFocus drops only the Tab half of StrongFocus, so a click still gives the edit the focus.
  setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace tovrate::controls
