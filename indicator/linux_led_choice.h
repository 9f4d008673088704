// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Which LED backend a Linux machine gets.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "indicator/iteration_view.h"
#include "indicator/led_backend.h"
#include "indicator/led_backends.h"

namespace tovrate::indicator {

enum class LinuxLed { kX11, kLedClass, kLogind, kNone };

// What the choice knows of the session. The questions are asked in the
// order the choice needs them, each at most once, and only as far as it
// needs them.
struct LinuxSessionFacts {
  // Whether a Wayland session runs (WAYLAND_DISPLAY): its clients cannot set
  // keyboard LEDs, not even through its X server.
  bool wayland = false;
  // What the X display (DISPLAY) offers.
  std::function<XServerLed()> x_server;
  // Whether the LED class has a Scroll Lock LED at all, writable or not.
  std::function<bool()> led_class_present;
  // Whether this process may write a Scroll Lock LED of the LED class.
  std::function<bool()> led_class_writable;
  // Whether logind lets this process's session set those LEDs.
  std::function<bool()> through_logind;
};

struct LinuxLedChoice {
  LinuxLed led = LinuxLed::kNone;
  // Why none reaches the keyboard, for kNone.
  DarkLedReason why_none = DarkLedReason::kNoLed;
};

// The X server's indicator outside Wayland when the server is no Xwayland
// and has the indicator; else, when the LED class has a Scroll Lock LED, that
// class written directly, else through logind; else none: kNoLed without
// such a LED, kWaylandWithoutLogind in a Wayland session or under Xwayland,
// kNotWritable otherwise.
[[nodiscard]] LinuxLedChoice ChooseLinuxLed(const LinuxSessionFacts& facts);

// Where the backends are looked for; MakeKeyLed fills it from the
// environment.
struct LinuxLedPlaces {
  // The X display name (DISPLAY); empty when there is none.
  std::string x_display;
  // Whether WAYLAND_DISPLAY is set.
  bool wayland = false;
  // Where the LED-class devices are listed.
  std::string led_class_root = kLedClassRoot;
  LogindPlaces logind;
  // Ends a view snapshot (see IterationView).
  PostToEventLoop post;
};

// The backend ChooseLinuxLed takes for `places`. Never null, never throws.
std::unique_ptr<LedBackend> MakeLinuxLed(const LinuxLedPlaces& places);

}  // namespace tovrate::indicator
