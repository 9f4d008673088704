// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The LED backends, one file each; the build includes those its target
// system has (the no-op, the one made on first use and the Windows contract
// everywhere; X11 and the LED class, directly and through logind, on Linux;
// the real Windows keyboard table on Windows).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "indicator/iteration_view.h"
#include "indicator/led_backend.h"
#include "indicator/windows_keyboard.h"

namespace tovrate::indicator {

// A backend whose every write does nothing: the platform has no LED we can
// switch; it reaches no keyboard, for the reason `why`. Never null.
std::unique_ptr<LedBackend> MakeNoLed(DarkLedReason why);

// Makes a backend; null when the platform offers none. Never throws.
using LedBackendMaker = std::function<std::unique_ptr<LedBackend>()>;

// A backend that calls `make` at its first write or WhyDark, and then acts
// as what it made (the no-op for kNoLed when that is null). Restore and
// Abandon before then do nothing. Never null.
std::unique_ptr<LedBackend> MakeLedOnFirstUse(LedBackendMaker make);

// The Windows keyboard-state contract over `keyboard` (not null), whose platform
// identifier is asked once, here: on the 9x family (1) a write sets the
// Scroll Lock entry of the thread's keyboard state to 1 or 0; on the NT
// family (2) a write that differs from that entry (on when any bit is set)
// synthesises one Scroll Lock press and release; on any other identifier,
// or when the identification failed, a write does nothing. A write whose
// keyboard-state read fails does nothing. Never null.
std::unique_ptr<LedBackend> MakeWindowsLed(std::unique_ptr<WindowsKeyboard> keyboard);

// What an X display offers for the LED.
enum class XServerLed {
  // No display, or it cannot be opened, or it has no XKB "Scroll Lock"
  // indicator.
  kNone,
  // An X server whose "Scroll Lock" indicator is the keyboards' LED.
  kIndicator,
  // Xwayland (its XWAYLAND extension shows it, or before that its RandR
  // outputs' names): its indicators are its own and reach no keyboard.
  kXwayland,
};

struct X11LedProbe {
  XServerLed server = XServerLed::kNone;
  // The backend, for kIndicator only.
  std::unique_ptr<LedBackend> led;
};

// The X server's XKB indicator "Scroll Lock" on `display` (an X display
// name such as ":0"), through a connection of its own. The view is the
// indicator's state as read at the first write of an event-loop iteration
// (`post` ends the snapshot); a write that differs from the view sets the
// indicator to the wanted state. Linux builds only.
X11LedProbe ProbeX11Led(const std::string& display, PostToEventLoop post);

// Where the kernel lists its LED-class devices.
inline constexpr const char* kLedClassRoot = "/sys/class/leds";

// Every LED-class device "<root>/*::scrolllock" whose brightness this
// process may write. The first write takes the devices over (trigger
// "none", brightness kept as it was); the view is lit when any device's
// brightness is above zero, read at the first write of an event-loop
// iteration (`post` ends the snapshot); a write that differs from the view
// sets every device to its maximum brightness or to zero. Restore puts back
// each device's brightness and trigger; the destructor restores too;
// Abandon puts back the trigger and keeps a lit LED lit. Gives null when no
// such device is writable. Linux builds only.
std::unique_ptr<LedBackend> MakeSysfsLed(const std::string& root, PostToEventLoop post);

// Where logind is asked for this process's session.
struct LogindPlaces {
  // The system bus's address; empty for the system's own.
  std::string bus_address;
  // XDG_SESSION_ID; empty when it is not set.
  std::string session_id;
};

// Every LED-class device "<root>/*::scrolllock", switched without root
// through logind's Session.SetBrightness on this process's session: the
// one XDG_SESSION_ID names, else the one logind finds for the process id,
// else its "auto" session (the user's graphical one), the first of these
// that is active, has a seat and belongs to this process's user. The view
// and the writes are MakeSysfsLed's, the brightness read from `root`.
// logind writes only brightness, and a dark write drops a LED's trigger:
// Restore puts back each device's brightness, not its trigger. A call that
// logind refuses or does not answer within a second ends the driving: the
// backend then reaches no keyboard (kLogindRefused). Gives null when no
// session qualifies or there is no such device. Linux builds only.
std::unique_ptr<LedBackend> MakeLogindLed(const std::string& root, const LogindPlaces& logind,
                                          PostToEventLoop post);

}  // namespace tovrate::indicator
