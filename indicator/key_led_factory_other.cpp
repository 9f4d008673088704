// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A system with no LED backend of ours: every write does nothing.
#include "indicator/key_led.h"
#include "indicator/led_backends.h"

namespace tovrate::indicator {

TKeyLed MakeKeyLed() {
  return TKeyLed(MakeNoLed(DarkLedReason::kNoLed));
}

}  // namespace tovrate::indicator
