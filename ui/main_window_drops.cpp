// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Files dropped onto the window: where a file lands says what it is.
#include "ui/main_window.h"

namespace tovrate::ui {

void TMainWindow::FileDropped(const std::string& path, QWidget& onto) {
  if (&onto == audioGroup || audioGroup->isAncestorOf(&onto)) {
    AudioFileDropped(path);
    return;
  }
  FillLengthFromFilm(path);
}

}  // namespace tovrate::ui
