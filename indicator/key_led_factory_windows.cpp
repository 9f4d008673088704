// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Windows: the keyboard-state contract of the running family.
#include "indicator/key_led.h"
#include "indicator/led_backends.h"

namespace tovrate::indicator {

TKeyLed MakeKeyLed() {
  return TKeyLed(MakeWindowsLed(MakeWin32Keyboard()));
}

}  // namespace tovrate::indicator
