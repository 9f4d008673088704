// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The default error box: how an error that escaped a handler is shown.
#pragma once

#include <string>

namespace tovrate::controls {

// Shows `message` by the error box rule (calc/errors.h ErrorBoxText: a full
// stop added after a final letter), titled `title`, with the error icon and
// one OK button, and returns when it has been closed. The box is modal to
// all of the program's windows; the window that was active and the control
// that had the focus get them back when it closes. Goes through the message
// box seam with the flags MB_ICONERROR.
void ShowErrorBox(const std::string& message, const std::string& title);

}  // namespace tovrate::controls
