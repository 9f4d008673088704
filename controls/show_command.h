// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The start-up show command: how the main window is first shown. Linux has
// no such command, so the environment variable TOVRATE_SHOW stands for it.
#pragma once

#include <string_view>

namespace tovrate::controls {

// The state a window is shown in.
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// "maximized" gives wsMaximized, "minimized" wsMinimized, anything else
// (the empty text included) wsNormal.
TWindowState ParseShowCommand(std::string_view command);

// The show command of this start: TOVRATE_SHOW read by ParseShowCommand;
// wsNormal when the variable is not set.
TWindowState StartupShowCommand();

}  // namespace tovrate::controls
