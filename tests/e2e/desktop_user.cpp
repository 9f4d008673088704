// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "tests/e2e/desktop_user.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <thread>

#include "tools/screenshot/top_level_window.h"

namespace tovrate::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Acts as a user in front of the test's X server: finds the program's window, clicks, drags and
// types in it, asks the window manager to close it, and reads positions and the primary selection.
// Questions go through an Xlib connection of its own, which this helper casts back to its type,
// while mouse and key input is left to xdotool processes. WaitForWindow has to succeed before
// clicks and drags, because it stores the window that their coordinates are measured from. Until
// then the frame and the client area are empty rectangles.
Display* AsDisplay(void* connection) {
  return static_cast<Display*>(connection);
}

// The program's window may vanish between two requests (it is closing);
// Xlib's default handler would end the test program for the BadWindow.
int IgnoreError(Display*, XErrorEvent*) {
  // Xlib ignores this value. A failed request still shows in the result of the call that made it,
  // which the callers check.
  return 0;
}

ScreenRect Geometry(Display* display, Window window) {
  XWindowAttributes attributes;
  if (window == 0 || !XGetWindowAttributes(display, window, &attributes)) {
    return {};
  }
  int x = 0, y = 0;
  Window child;
  // The attributes give a position relative to the parent, which is the window manager's frame.
  // Translating the window's origin to the root gives screen pixels.
  if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child)) {
    return {};
  }
  return {x, y, attributes.width, attributes.height};
}

// Waits for the SelectionNotify that answers our request on `requestor`.
bool WaitForSelectionNotify(Display* display, Window requestor, int timeout_ms, XEvent& event) {
  // Fixed once, so unrelated events that arrive meanwhile do not extend the wait.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    // The queue is emptied before sleeping: Xlib may already have read the answer from the socket,
    // and poll would then not report it.
    while (XPending(display) > 0) {
      XNextEvent(display, &event);
      if (event.type == SelectionNotify && event.xselection.requestor == requestor) {
        return true;
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    // The result is not needed, since the loop looks at the queue and the clock again whether poll
    // saw data, timed out or was interrupted.
    poll(&readable, 1, static_cast<int>(left));
  }
}

}  // namespace

// Prints a rectangle as 640x480+10+20: the size first, then the position.
std::ostream& operator<<(std::ostream& out, const ScreenRect& rect) {
  return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}

DesktopUser::DesktopUser(const XvfbServer& server)
    : server_(server), connection_(XOpenDisplay(server.Display().c_str())) {
  // The handler belongs to the whole process, not to this connection, and stays in place after the
  // object is gone.
  XSetErrorHandler(IgnoreError);
}

DesktopUser::~DesktopUser() {
  if (connection_ != nullptr) {
    XCloseDisplay(AsDisplay(connection_));
  }
}

bool DesktopUser::WaitForWindow(const std::string& title, int timeout_ms) {
  return WaitUntil(
      [&] {
        const tools::TopLevelWindow found = tools::FindTitledWindow(server_.Display(), title);
        frame_ = found.frame;
        window_ = found.window;
        // A window that is its own frame has not been given a decorated parent yet. Waiting for
        // the two to differ keeps later positions from being read before the window manager has
        // placed it.
        return window_ != 0 && frame_ != window_;
      },
      timeout_ms);
}

ScreenRect DesktopUser::Frame() const {
  // The frame is a child of the root window, so its place is in screen
  // pixels already; its X border lies outside its own size.
  XWindowAttributes attributes;
  if (frame_ == 0 || !XGetWindowAttributes(AsDisplay(connection_), frame_, &attributes)) {
    return {};
  }
  // The border counts on both sides: a width of 400 with a border of 1 gives 402.
  return {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
          attributes.height + 2 * attributes.border_width};
}

ScreenRect DesktopUser::ClientArea() const {
  return Geometry(AsDisplay(connection_), window_);
}

ScreenRect DesktopUser::Screen() const {
  Display* display = AsDisplay(connection_);
  return {0, 0, DisplayWidth(display, DefaultScreen(display)),
          DisplayHeight(display, DefaultScreen(display))};
}

bool DesktopUser::Click(int x, int y) const {
  // Asked anew for each click, so a moved window is still hit. With the client area at (100, 80),
  // a click at (5, 5) goes to (105, 85).
  const ScreenRect client = ClientArea();
  return RunXdotool(
      {"mousemove", std::to_string(client.x + x), std::to_string(client.y + y), "click", "1"});
}

bool DesktopUser::Drag(int x1, int y1, int x2, int y2) const {
  const ScreenRect client = ClientArea();
  // One xdotool call carries out the whole chain in order, so the button cannot stay down between
  // two processes. Both ends are computed from the window's position before the drag.
  return RunXdotool({"mousemove", std::to_string(client.x + x1), std::to_string(client.y + y1),
                     "mousedown", "1", "mousemove", std::to_string(client.x + x2),
                     std::to_string(client.y + y2), "mouseup", "1"});
}

bool DesktopUser::PressKey(const std::string& key) const {
  // Takes xdotool's key names, such as "Return" or "ctrl+c". No window is named, so the key goes
  // to the one with the focus.
  return RunXdotool({"key", key});
}

void DesktopUser::CloseThroughWindowManager() const {
  CloseThroughWindowManager({window_});
}

std::vector<unsigned long> DesktopUser::ManagedWindows(const std::string& title) const {
  Display* display = AsDisplay(connection_);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::vector<unsigned long> found;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // The window manager keeps the list of its windows in this property of the root window. The
  // length counts 32-bit units, so up to 1024 windows are read.
  if (XGetWindowProperty(display, DefaultRootWindow(display),
                         XInternAtom(display, "_NET_CLIENT_LIST", False), 0, 1024, False, XA_WINDOW,
                         &type, &format, &count, &left, &data) != Success ||
      data == nullptr) {
    return found;
  }
  // Xlib hands out 32-bit items as an array of longs, also where a long has 64 bits, so the data
  // can be read as Window values.
  const auto* windows = reinterpret_cast<const Window*>(data);
  for (unsigned long i = 0; i < count; ++i) {
    unsigned char* name = nullptr;
    unsigned long length = 0;
    // The name has its own `length`, because `count` still bounds the loop. A window that vanished
    // in the meantime fails here and is skipped.
    if (XGetWindowProperty(display, windows[i], XInternAtom(display, "_NET_WM_NAME", False), 0,
                           1024, False, utf8, &type, &format, &length, &left, &name) == Success &&
        name != nullptr) {
      if (std::string(reinterpret_cast<const char*>(name), length) == title) {
        found.push_back(windows[i]);
      }
      XFree(name);
    }
  }
  XFree(data);
  return found;
}

void DesktopUser::CloseThroughWindowManager(const std::vector<unsigned long>& windows) const {
  Display* display = AsDisplay(connection_);
  for (const unsigned long window : windows) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // the request comes from a tool acting for the user
    // Sent to the root window with these masks, where the window manager listens. It is a request,
    // so the program can still react before it closes.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
  }
  // Xlib buffers requests; without the flush they could wait until a later call.
  XFlush(display);
}

std::string DesktopUser::PrimarySelection(int timeout_ms) const {
  Display* display = AsDisplay(connection_);
  // This window is not mapped and so stays invisible. It only gives the selection's owner a place
  // to put the text.
  const Window requestor =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom property = XInternAtom(display, "TOVRATE_TEST_SELECTION", False);
  XConvertSelection(display, XA_PRIMARY, utf8, property, requestor, CurrentTime);
  XFlush(display);
  std::string text;
  XEvent event;
  // A property of None means that the selection has no owner or could not be delivered as UTF-8.
  // That and a timeout both give an empty string.
  if (WaitForSelectionNotify(display, requestor, timeout_ms, event) &&
      event.xselection.property != None) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // Reads up to 65536 units of four bytes, 256 KiB, and asks for the property to be deleted once
    // it has been read to its end.
    if (XGetWindowProperty(display, requestor, property, 0, 1 << 16, True, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
      // Text comes as 8-bit items. An owner that announces a transfer in pieces answers with
      // 32-bit items, and the result then stays empty.
      if (format == 8) {
        text.assign(reinterpret_cast<char*>(data), count);
      }
      XFree(data);
    }
  }
  XDestroyWindow(display, requestor);
  XFlush(display);
  return text;
}

bool DesktopUser::RunXdotool(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // True only if xdotool ends with status 0 within ten seconds.
  return WaitForExit(server_.Spawn(argv), 10000) == 0;
}

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    // Checked before the clock, so the condition runs at least once even with a timeout of 0, and
    // once more after the last sleep.
    if (condition()) {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // polling another program
  }
}

}  // namespace tovrate::testing
