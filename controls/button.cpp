// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/button.h"

#include <QKeyEvent>

#include "controls/event_boundary.h"

namespace tovrate::controls {

TButton::TButton(QWidget* parent, const QString& name) : TControl(parent, name) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this, [this] { RunGuarded(OnClick); });
}

std::string TButton::Caption() const {
  return text().toStdString();
}

void TButton::SetCaption(const std::string& caption) {
  setText(QString::fromStdString(caption));
}

void TButton::keyPressEvent(QKeyEvent* event) {
  // A push button that is no default button ignores Enter; the focused
  // button is pressed by it all the same.
  const int key = event->key();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace tovrate::controls
