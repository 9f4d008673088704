// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Whether a display answers when it is asked directly: the platform's part
// of finding why the window could not open. One file per platform gives it
// (display_probe_linux.cpp, display_probe_other.cpp).
#pragma once

#include <string>

namespace tovrate::ui {

// Whether the display `display` answers (a DisplayAnswers for
// FindDisplayProblem): a Wayland one when `wayland`, whose socket is
// `display` where that is a path and else that name in XDG_RUNTIME_DIR (no
// answer without it), else an X one, through Xlib. Where the platform has
// neither to ask, every display counts as answering, so that Qt's own
// messages are shown.
[[nodiscard]] bool DisplayAnswersNow(bool wayland, const std::string& display);

}  // namespace tovrate::ui
