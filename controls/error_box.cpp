// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/error_box.h"

#include "base/errors.h"
#include "controls/box_window.h"
#include "controls/message_box.h"

namespace tovrate::controls {

void ShowErrorBox(const std::string& message, const std::string& title) {
  RunMessageBox(ErrorBoxText(message), title, MB_ICONERROR, Qt::ApplicationModal);
}

}  // namespace tovrate::controls
