// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A private X server for tests that need a real window: Xvfb on a free
// display number, started with -noreset so that its state (the keyboard
// indicators included) survives the test's connections coming and going,
// optionally with the openbox window manager.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tovrate::testing {

class XvfbServer {
 public:
  // Starts Xvfb (and openbox when `window_manager`), waiting until the
  // server accepts connections and the window manager has taken over.
  // Available() is false when Xvfb is not installed or did not start.
  explicit XvfbServer(bool window_manager = true);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Available() const { return !display_.empty(); }
  // Why the server is not available.
  const std::string& Problem() const { return problem_; }
  // The display name, e.g. ":7".
  const std::string& Display() const { return display_; }

  // Starts `argv` with DISPLAY set to this server and QT_QPA_PLATFORM=xcb,
  // plus `environment` ("NAME=value" entries); returns its process id.
  pid_t Spawn(const std::vector<std::string>& argv,
              const std::vector<std::string>& environment = {}) const;

 private:
  pid_t server_ = -1;
  pid_t window_manager_ = -1;
  std::string display_;
  std::string problem_;
};

// Waits up to `timeout_ms` for `pid` to exit; gives its exit status, or -1
// when it is still running (it is then killed) or died of a signal.
int WaitForExit(pid_t pid, int timeout_ms);

// What a child process writes to the pipe `fd` before its first line end
// (a display number, a bus address), waiting up to `timeout_ms`; what came
// until then when the time runs out or the pipe closes first.
std::string ReadLineFromChild(int fd, int timeout_ms);

}  // namespace tovrate::testing
