// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A person at the private X server's screen, as the tests of the real
// program see it: finds the program's window, reads where it is, uses the
// mouse, reads what the mouse selected, and closes the window through the
// window manager. The mouse goes through xdotool (the XTEST extension), so
// the program gets it as from a real device. Xlib stays in the .cpp: its
// macros clash with GoogleTest's names.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/xvfb_server.h"

namespace tovrate::testing {

// A rectangle in screen pixels.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Writes `rect` as "WIDTHxHEIGHT+X+Y", for failure messages.
std::ostream& operator<<(std::ostream& out, const ScreenRect& rect);

class DesktopUser {
 public:
  // Connects to `server`'s display, which must outlive this object;
  // Connected() tells whether that worked.
  explicit DesktopUser(const XvfbServer& server);
  ~DesktopUser();
  DesktopUser(const DesktopUser&) = delete;
  DesktopUser& operator=(const DesktopUser&) = delete;

  bool Connected() const { return connection_ != nullptr; }

  // Waits up to `timeout_ms` for a viewable window titled `title` that the
  // window manager has framed, and takes it as the window that the calls
  // below speak of; false when none came in time.
  bool WaitForWindow(const std::string& title, int timeout_ms);
  // The window's outer frame, border and caption included; all zero when
  // the window is gone.
  ScreenRect Frame() const;
  // The window's client area; all zero when the window is gone.
  ScreenRect ClientArea() const;
  // The whole screen.
  ScreenRect Screen() const;

  // Clicks the left mouse button at (x, y) of the window's client area;
  // false when xdotool failed.
  bool Click(int x, int y) const;
  // Presses the left button at client point (x1, y1), moves to (x2, y2) and
  // releases it there; false when xdotool failed.
  bool Drag(int x1, int y1, int x2, int y2) const;
  // Presses and releases `key` (an X key name: "Tab", "space", "Right")
  // for the window that has the keyboard focus; false when xdotool failed.
  bool PressKey(const std::string& key) const;
  // Asks the window manager to close the window (_NET_CLOSE_WINDOW): it
  // then sends the window WM_DELETE_WINDOW, as for a click on its close box.
  void CloseThroughWindowManager() const;

  // The windows titled `title` that the window manager manages
  // (_NET_CLIENT_LIST), for speaking of several copies of a program.
  std::vector<unsigned long> ManagedWindows(const std::string& title) const;
  // Asks the window manager to close each of `windows` in one go, as a
  // logout does.
  void CloseThroughWindowManager(const std::vector<unsigned long>& windows) const;

  // The PRIMARY selection as UTF-8 text; empty when nobody owns it or the
  // owner has not answered within `timeout_ms`.
  std::string PrimarySelection(int timeout_ms) const;

 private:
  bool RunXdotool(const std::vector<std::string>& arguments) const;

  const XvfbServer& server_;
  void* connection_ = nullptr;
  unsigned long frame_ = 0;
  unsigned long window_ = 0;
};

// Asks `condition` again and again until it holds or `timeout_ms` have
// passed; gives its last answer.
bool WaitUntil(const std::function<bool()>& condition, int timeout_ms);

}  // namespace tovrate::testing
