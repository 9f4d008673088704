// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Linux: the X server's indicator, the LED class or nothing, as the
// session allows, chosen when the LED is first needed.
#include <cstdlib>

#include "indicator/key_led.h"
#include "indicator/linux_led_choice.h"
#include "indicator/qt_event_loop.h"

namespace tovrate::indicator {

namespace {

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

TKeyLed MakeKeyLed() {
  LinuxLedPlaces places;
  places.x_display = EnvironmentText("DISPLAY");
  places.wayland = !EnvironmentText("WAYLAND_DISPLAY").empty();
  places.logind.session_id = EnvironmentText("XDG_SESSION_ID");
  places.post = QtEventLoopPoster();
  return TKeyLed(MakeLedOnFirstUse([places] { return MakeLinuxLed(places); }));
}

}  // namespace tovrate::indicator
