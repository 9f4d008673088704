// The LED backends, one file each; the build includes those its target
// system has (the no-op and the Windows contract everywhere, X11 and the LED
// class on Linux, the real Windows keyboard table on Windows).
#pragma once

#include <memory>
#include <string>

#include "indicator/iteration_view.h"
#include "indicator/led_backend.h"
#include "indicator/windows_keyboard.h"

namespace tovrate::indicator {

// A backend whose every write does nothing: the platform has no LED we can
// switch. Never null.
std::unique_ptr<LedBackend> MakeNoLed();

// The Windows keyboard-state contract over `keyboard` (not null), whose platform
// identifier is asked once, here: on the 9x family (1) a write sets the
// Scroll Lock entry of the thread's keyboard state to 1 or 0; on the NT
// family (2) a write that differs from that entry (on when any bit is set)
// synthesises one Scroll Lock press and release; on any other identifier,
// or when the identification failed, a write does nothing. A write whose
// keyboard-state read fails does nothing. Never null.
std::unique_ptr<LedBackend> MakeWindowsLed(std::unique_ptr<WindowsKeyboard> keyboard);

// The X server's XKB indicator "Scroll Lock" on `display` (an X display
// name such as ":0"), through a connection of its own. The view is the
// indicator's state as read at the first write of an event-loop iteration
// (`post` ends the snapshot); a write that differs from the view sets the
// indicator to the wanted state. Gives null when the display cannot be
// opened, has no XKB or no "Scroll Lock" indicator. Linux builds only.
std::unique_ptr<LedBackend> MakeX11Led(const std::string& display, PostToEventLoop post);

// Where the kernel lists its LED-class devices.
inline constexpr const char* kLedClassRoot = "/sys/class/leds";

// Every LED-class device "<root>/*::scrolllock" whose brightness this
// process may write. The first write takes the devices over (trigger
// "none", brightness kept as it was); the view is lit when any device's
// brightness is above zero, read at the first write of an event-loop
// iteration (`post` ends the snapshot); a write that differs from the view
// sets every device to its maximum brightness or to zero. Restore puts back
// each device's brightness and trigger; the destructor restores too. Gives
// null when no such device is writable. Linux builds only.
std::unique_ptr<LedBackend> MakeSysfsLed(const std::string& root, PostToEventLoop post);

}  // namespace tovrate::indicator
