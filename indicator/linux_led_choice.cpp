#include "indicator/linux_led_choice.h"

namespace tovrate::indicator {

std::unique_ptr<LedBackend> ChooseLinuxLed(const LinuxLedPlaces& places) {
  if (!places.x_display.empty() && !places.wayland) {
    if (auto x11 = MakeX11Led(places.x_display, places.post)) {
      return x11;
    }
  }
  if (auto led_class = MakeSysfsLed(places.led_class_root, places.post)) {
    return led_class;
  }
  return MakeNoLed();
}

}  // namespace tovrate::indicator
