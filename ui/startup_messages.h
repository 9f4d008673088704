// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Qt's messages while the application object is made.
#pragma once

namespace tovrate::ui {

// Holds Qt's messages back from construction to destruction, which span the
// making of the application object. When the platform cannot start there
// (Qt gives up with a fatal message and would abort), the program writes
// the one line of DisplayProblemText where it finds a display problem, or
// else what Qt wrote, and ends with status 1, with no core dump. Otherwise
// the messages held back come out at destruction as Qt writes them.
class StartupMessageGuard {
 public:
  StartupMessageGuard();
  ~StartupMessageGuard();
  StartupMessageGuard(const StartupMessageGuard&) = delete;
  StartupMessageGuard& operator=(const StartupMessageGuard&) = delete;
};

}  // namespace tovrate::ui
