// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "indicator/linux_led_choice.h"

#include <utility>

#include "indicator/led_class.h"

namespace tovrate::indicator {

LinuxLedChoice ChooseLinuxLed(const LinuxSessionFacts& facts) {
  const XServerLed x_server = facts.wayland ? XServerLed::kNone : facts.x_server();
  if (x_server == XServerLed::kIndicator) {
    return {LinuxLed::kX11};
  }
  if (!facts.led_class_present()) {
    return {LinuxLed::kNone, DarkLedReason::kNoLed};
  }
  if (facts.led_class_writable()) {
    return {LinuxLed::kLedClass};
  }
  if (facts.through_logind()) {
    return {LinuxLed::kLogind};
  }
  // Under Wayland logind is the way to the LED without root, so its refusal
  // is what the user is to hear of.
  const bool wayland = facts.wayland || x_server == XServerLed::kXwayland;
  return {LinuxLed::kNone,
          wayland ? DarkLedReason::kWaylandWithoutLogind : DarkLedReason::kNotWritable};
}

std::unique_ptr<LedBackend> MakeLinuxLed(const LinuxLedPlaces& places) {
  // Each question makes the backend it asks about, kept for the answer.
  std::unique_ptr<LedBackend> x11;
  std::unique_ptr<LedBackend> led_class;
  std::unique_ptr<LedBackend> logind;
  LinuxSessionFacts facts;
  facts.wayland = places.wayland;
  facts.x_server = [&] {
    if (places.x_display.empty()) {
      return XServerLed::kNone;
    }
    X11LedProbe probe = ProbeX11Led(places.x_display, places.post);
    x11 = std::move(probe.led);
    return probe.server;
  };
  facts.led_class_present = [&] { return !ListScrollLockLeds(places.led_class_root).empty(); };
  facts.led_class_writable = [&] {
    led_class = MakeSysfsLed(places.led_class_root, places.post);
    return led_class != nullptr;
  };
  facts.through_logind = [&] {
    logind = MakeLogindLed(places.led_class_root, places.logind, places.post);
    return logind != nullptr;
  };
  const LinuxLedChoice choice = ChooseLinuxLed(facts);
  switch (choice.led) {
    case LinuxLed::kX11:
      return x11;
    case LinuxLed::kLedClass:
      return led_class;
    case LinuxLed::kLogind:
      return logind;
    case LinuxLed::kNone:
      break;
  }
  return MakeNoLed(choice.why_none);
}

}  // namespace tovrate::indicator
