// The X server's "Scroll Lock" indicator, set through XKB. Any client may
// set a named indicator; the server then lights the keyboards' LEDs. The
// backend keeps a connection of its own, so it does not depend on the
// toolkit's.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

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

}  // namespace

std::unique_ptr<LedBackend> MakeX11Led(const std::string& display, PostToEventLoop post) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    return nullptr;
  }
  // Also false when the server has no XKB.
  const Atom indicator = XInternAtom(connection, "Scroll Lock", False);
  if (!XkbGetNamedIndicator(connection, indicator, nullptr, nullptr, nullptr, nullptr)) {
    XCloseDisplay(connection);
    return nullptr;
  }
  return std::make_unique<X11Led>(connection, indicator, std::move(post));
}

}  // namespace tovrate::indicator
