// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/group_box.h"

namespace tovrate::controls {

TGroupBox::TGroupBox(QWidget* parent, const QString& name) : TControl(parent, name) {
  // The title sits at the left of the frame's top edge.
  setAlignment(Qt::AlignLeft);
  setFocusPolicy(Qt::NoFocus);
}

std::string TGroupBox::Caption() const {
  return title().toStdString();
}

void TGroupBox::SetCaption(const std::string& caption) {
  // QGroupBox reads "&" in a title as a shortcut mark, so "A&B" shows as "AB"; a literal ampersand
  // needs "&&".
  setTitle(QString::fromStdString(caption));
}

}  // namespace tovrate::controls
