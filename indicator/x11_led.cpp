// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The X server's "Scroll Lock" indicator, set through XKB. Any client may
// set a named indicator; the server then lights the keyboards' LEDs. The
// backend keeps a connection of its own, so it does not depend on the
// toolkit's.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string_view>
#include <utility>

#include "indicator/led_backends.h"

namespace tovrate::indicator {

namespace {

class X11Led final : public LedBackend {
 public:
  X11Led(Display* connection, Atom indicator, PostToEventLoop post)
      : connection_(connection), indicator_(indicator), view_(std::move(post)) {}
  ~X11Led() override { XCloseDisplay(connection_); }
  X11Led(const X11Led&) = delete;
  X11Led& operator=(const X11Led&) = delete;

  void WriteScrollLock(bool on) override {
    if (on == view_.Look([this] { return IsLit(); })) {
      return;
    }
    XkbSetNamedIndicator(connection_, indicator_, True, on ? True : False, False, nullptr);
    // Waits until the server has done it, so that the LED has changed when
    // the write returns.
    XSync(connection_, False);
  }

 private:
  bool IsLit() const {
    Bool lit = False;
    if (!XkbGetNamedIndicator(connection_, indicator_, nullptr, &lit, nullptr, nullptr)) {
      return false;
    }
    return lit == True;
  }

  Display* connection_;
  Atom indicator_;
  IterationView view_;
};

// Xwayland shows itself by its XWAYLAND extension; before version 23.1,
// which brought the extension, by the names of its RandR outputs,
// "XWAYLAND0" and on.
bool IsXwayland(Display* connection) {
  int opcode = 0;
  int first_event = 0;
  int first_error = 0;
  if (XQueryExtension(connection, "XWAYLAND", &opcode, &first_event, &first_error)) {
    return true;
  }
  if (!XRRQueryExtension(connection, &first_event, &first_error)) {
    return false;
  }
  XRRScreenResources* resources =
      XRRGetScreenResourcesCurrent(connection, DefaultRootWindow(connection));
  if (resources == nullptr) {
    return false;
  }
  bool xwayland = false;
  for (int i = 0; i < resources->noutput && !xwayland; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(connection, resources, resources->outputs[i]);
    if (output != nullptr) {
      xwayland = std::string_view(output->name, static_cast<std::size_t>(output->nameLen))
                     .starts_with("XWAYLAND");
      XRRFreeOutputInfo(output);
    }
  }
  XRRFreeScreenResources(resources);
  return xwayland;
}

}  // namespace

X11LedProbe ProbeX11Led(const std::string& display, PostToEventLoop post) {
  X11LedProbe probe;
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    return probe;
  }
  if (IsXwayland(connection)) {
    XCloseDisplay(connection);
    probe.server = XServerLed::kXwayland;
    return probe;
  }
  // Also false when the server has no XKB.
  const Atom indicator = XInternAtom(connection, "Scroll Lock", False);
  if (!XkbGetNamedIndicator(connection, indicator, nullptr, nullptr, nullptr, nullptr)) {
    XCloseDisplay(connection);
    return probe;
  }
  probe.server = XServerLed::kIndicator;
  probe.led = std::make_unique<X11Led>(connection, indicator, std::move(post));
  return probe;
}

}  // namespace tovrate::indicator
