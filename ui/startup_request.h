// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a start of the program asks for besides the window: its version or
// its usage on the terminal, the film whose length the window fills, and a
// warning for a show command it does not know.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrate::ui {

enum class StartupRequest { kWindow, kVersion, kHelp };

// "--version" or "--help" ("-h") as the first argument; anything else
// opens the window, as the program always has, whatever the arguments.
StartupRequest ParseStartupRequest(int argc, const char* const* argv);

// The film a window start names: its one argument, when that is no option
// (does not start with "-"). Two arguments or more, or an option, name
// none: the window opens as without arguments.
[[nodiscard]] std::optional<std::string> StartupFilm(int argc, const char* const* argv);

// The --version text: the line "tovrate 2.2.0", then the copyright and
// the licence.
std::string VersionText(std::string_view version);

// The usage `--help` prints.
std::string UsageText();

// The one-line warning for a TOVRATE_SHOW value that is neither "maximized"
// nor "minimized"; no value when it is one of them, empty or not set (null).
std::optional<std::string> ShowCommandWarning(const char* value);

}  // namespace tovrate::ui
