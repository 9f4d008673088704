// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TForm's close protocol: the close handler, and what the close then does.
#include <QCloseEvent>

#include "controls/application.h"
#include "controls/event_boundary.h"
#include "controls/form.h"

namespace tovrate::controls {

namespace {

bool IsMainForm(const TForm* form) {
  return Application != nullptr && Application->MainForm() == form;
}

}  // namespace

void TForm::Close() {
  close();
}

void TForm::closeEvent(QCloseEvent* event) {
  TCloseAction action = TCloseAction::caHide;
  const TCloseEvent handler = OnClose;
  const bool handled = RunGuarded([&] {
    if (handler) {
      handler(action);
    }
  });
  if (!handled || action == TCloseAction::caNone) {
    event->ignore();
    return;
  }
  if (IsMainForm(this)) {
    event->accept();
    Application->Terminate();
    return;
  }
  if (action == TCloseAction::caMinimize) {
    event->ignore();
    showMinimized();
    return;
  }
  event->accept();
}

}  // namespace tovrate::controls
