// Which LED backend a Linux machine gets.
#pragma once

#include <memory>
#include <string>

#include "indicator/iteration_view.h"
#include "indicator/led_backend.h"
#include "indicator/led_backends.h"

namespace tovrate::indicator {

// What the choice looks at; MakeKeyLed fills it from the environment.
struct LinuxLedPlaces {
  // The X display name (DISPLAY); empty when there is none.
  std::string x_display;
  // Whether a Wayland session runs (WAYLAND_DISPLAY): its clients cannot set
  // keyboard LEDs, not even through an X server of its own.
  bool wayland = false;
  // Where the LED-class devices are listed.
  std::string led_class_root = kLedClassRoot;
  // Ends a view snapshot (see IterationView).
  PostToEventLoop post;
};

// The X server's indicator when there is an X display, no Wayland session
// and the display can be opened with a "Scroll Lock" indicator; else the
// writable LED-class devices; else the no-op. Never null, never throws.
std::unique_ptr<LedBackend> ChooseLinuxLed(const LinuxLedPlaces& places);

}  // namespace tovrate::indicator
