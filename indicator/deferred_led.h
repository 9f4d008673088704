// A LED backend made at its first write: choosing one opens a connection to
// the X server or reads the LED class, which the window's start need not
// wait for, and a blink that is never used then costs nothing.
#pragma once

#include <functional>
#include <memory>

#include "indicator/led_backend.h"

namespace tovrate::indicator {

// Forwards to the backend that `make` gives, made at the first write.
// Restore and Abandon before any write make nothing: no LED was touched.
// Never null.
std::unique_ptr<LedBackend> MakeDeferredLed(std::function<std::unique_ptr<LedBackend>()> make);

}  // namespace tovrate::indicator
