// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Why the window cannot open for want of a graphical session, and the one
// line that says so.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tovrate::ui {

struct DisplayProblem {
  enum class Kind {
    kNoSession,      // neither DISPLAY nor WAYLAND_DISPLAY is set
    kNoXDisplay,     // the X platform was asked for, and DISPLAY is not set
    kXSilent,        // the X display `display` did not answer
    kWaylandSilent,  // the Wayland display `display` did not answer
  };
  Kind kind = Kind::kNoSession;
  std::string display;

  bool operator==(const DisplayProblem&) const = default;
};

// The session the program was started in.
struct DisplaySession {
  std::string platforms;        // QT_QPA_PLATFORM: names split by ";", empty for Qt's default
  std::string x_display;        // DISPLAY
  std::string wayland_display;  // WAYLAND_DISPLAY
  std::string session_type;     // XDG_SESSION_TYPE
};

// Whether the display `display` answers: a Wayland one when `wayland`, else
// an X one.
using DisplayAnswers = std::function<bool(bool wayland, const std::string& display)>;

// Why none of the platforms `session` asks for (by default, as Qt chooses:
// Wayland first in a Wayland session or where WAYLAND_DISPLAY is set, then
// X) can have
// opened a window: the first one's problem when each of them is X or
// Wayland and lacks its variable or a display that answers. No value when
// one of them looks sound or is no display platform: the fault lies
// elsewhere then.
[[nodiscard]] std::optional<DisplayProblem> FindDisplayProblem(const DisplaySession& session,
                                                               const DisplayAnswers& answers);

// The line that tells of `problem`, with its line end, in Russian when
// `russian`, else in English.
[[nodiscard]] std::string DisplayProblemText(const DisplayProblem& problem, bool russian);

}  // namespace tovrate::ui
