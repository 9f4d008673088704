// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/show_command.h"

#include <cstdlib>

namespace tovrate::controls {

// Maps the environment's text to a window state by exact, case-sensitive comparison, so
// "Maximized" gives wsNormal.
TWindowState ParseShowCommand(std::string_view command) {
  if (command == "maximized") {
    return TWindowState::wsMaximized;
  }
  if (command == "minimized") {
    return TWindowState::wsMinimized;
  }
  return TWindowState::wsNormal;
}

TWindowState StartupShowCommand() {
  const char* command = std::getenv("TOVRATE_SHOW");
  // A string_view must not be built from the null pointer that getenv returns for an unset
  // variable.
  return ParseShowCommand(command == nullptr ? "" : command);
}

}  // namespace tovrate::controls
