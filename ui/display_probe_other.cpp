// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Platforms without an X or Wayland display to ask: no display is called
// silent, so a failed start shows Qt's own messages.
#include <string>

#include "ui/display_probe.h"

namespace tovrate::ui {

bool DisplayAnswersNow(bool /*wayland*/, const std::string& /*display*/) {
  return true;
}

}  // namespace tovrate::ui
