// Linux: the X server's indicator, the LED class or nothing, as the
// environment allows.
#include <cstdlib>

#include "indicator/deferred_led.h"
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
  places.post = QtEventLoopPoster();
  return TKeyLed(MakeDeferredLed([places] { return ChooseLinuxLed(places); }));
}

}  // namespace tovrate::indicator
