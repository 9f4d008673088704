// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/activation_keeper.h"

#include <QApplication>

namespace tovrate::controls {

ActivationKeeper::ActivationKeeper()
    : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

void ActivationKeeper::Restore(const QWidget* closed) const {
  if (!window_ || !window_->isVisible()) {
    return;
  }
  // The platform may still report the closed window as active, or nothing,
  // or already the remembered one; anything else is the user's choice.
  const QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != closed && active != window_) {
    return;
  }
  window_->activateWindow();
  const QWidget* current = window_->focusWidget();
  if (focus_ && focus_->window() == window_ && (current == nullptr || current == focus_)) {
    focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace tovrate::controls
