// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The X server probe against a real Xwayland, run rootless under a headless
// weston of the test's own, and against Xvfb: Xwayland's indicators reach no
// keyboard, Xvfb's stand for an X server's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <string>

#include "indicator/led_backends.h"
#include "tests/indicator/quiet_child.h"
#include "tests/support/xvfb_server.h"

namespace tovrate::indicator {
namespace {

// The shell's exit status is 0 only when it finds the tool.
bool Installed(const char* tool) {
  const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// weston headless on a socket in a runtime folder of its own, and Xwayland
// as its client.
class XwaylandServer {
 public:
  // Each failed step sets `problem_` and returns with `display_` still empty, which is what
  // Available() goes by. As the constructor still ends normally, the destructor runs and clears up
  // whatever had been started.
  XwaylandServer() {
    for (const char* tool : {"weston", "Xwayland"}) {
      if (!Installed(tool)) {
        problem_ = std::string(tool) + " is not installed";
        return;
      }
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tovrate-xdg-XXXXXX").string();
    // mkdtemp puts the chosen name into `pattern` itself; `runtime_` is set only once the folder
    // exists, so the destructor removes nothing else.
    if (mkdtemp(pattern.data()) == nullptr) {
      problem_ = "no runtime folder";
      return;
    }
    runtime_ = pattern;
    const std::string runtime_entry = "XDG_RUNTIME_DIR=" + runtime_.string();
    const std::string wayland_entry = "WAYLAND_DISPLAY=tovrate-led";
    // The session's own display variables are left out, so that weston does not pick up the
    // desktop the tests run on. The socket name is relative to XDG_RUNTIME_DIR.
    compositor_ = testing::SpawnQuietly({"weston", "--backend=headless-backend.so",
                                         "--socket=tovrate-led", "--idle-time=0", "--no-config"},
                                        {runtime_entry}, {"WAYLAND_DISPLAY", "DISPLAY"});
    if (!QTest::qWaitFor([&] { return std::filesystem::exists(runtime_ / "tovrate-led"); },
                         15000)) {
      problem_ = "weston did not start";
      return;
    }
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
      problem_ = "no pipe";
      return;
    }
    // Xwayland inherits the pipe's write end and writes its display number there once it has
    // picked one, so no number has to be guessed.
    xwayland_ = testing::SpawnQuietly(
        {"Xwayland", "-rootless", "-noreset", "-displayfd", std::to_string(pipe_fds[1])},
        {runtime_entry, wayland_entry}, {"DISPLAY"});
    // With this copy closed, Xwayland holds the only write end, and its early exit ends the read
    // instead of leaving it to the time limit. weston was started before the pipe was made and has
    // no copy.
    close(pipe_fds[1]);
    const std::string number = tovrate::testing::ReadLineFromChild(pipe_fds[0], 15000);
    close(pipe_fds[0]);
    if (number.empty()) {
      problem_ = "Xwayland did not start";
      return;
    }
    display_ = ":" + number;
  }

  ~XwaylandServer() {
    // Xwayland goes first, being weston's client. The check on the pid matters: kill(-1, ...)
    // would signal every process the user may signal.
    for (const pid_t pid : {xwayland_, compositor_}) {
      if (pid > 0) {
        kill(pid, SIGTERM);
        tovrate::testing::WaitForExit(pid, 5000);
      }
    }
    if (!runtime_.empty()) {
      // The overload with an error code keeps a failed removal from throwing out of the
      // destructor.
      std::error_code ignored;
      std::filesystem::remove_all(runtime_, ignored);
    }
  }
  XwaylandServer(const XwaylandServer&) = delete;
  XwaylandServer& operator=(const XwaylandServer&) = delete;

  bool Available() const { return !display_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& Display() const { return display_; }

 private:
  std::filesystem::path runtime_;
  pid_t compositor_ = -1;
  pid_t xwayland_ = -1;
  std::string display_;
  std::string problem_;
};

// The inner block stops Xwayland and weston before Xvfb starts. The probes get no event loop
// poster, since the LED is only checked for and never driven.
TEST(XServerProbeTest, XwaylandIsToldFromAnXServerOfItsOwn) {
  {
    XwaylandServer xwayland;
    if (!xwayland.Available()) {
      GTEST_SKIP() << xwayland.Problem();
    }
    const X11LedProbe probe = ProbeX11Led(xwayland.Display(), nullptr);
    EXPECT_EQ(probe.server, XServerLed::kXwayland);
    EXPECT_EQ(probe.led, nullptr);
  }
  tovrate::testing::XvfbServer xvfb(/*window_manager=*/false);
  if (!xvfb.Available()) {
    GTEST_SKIP() << xvfb.Problem();
  }
  const X11LedProbe probe = ProbeX11Led(xvfb.Display(), nullptr);
  EXPECT_EQ(probe.server, XServerLed::kIndicator);
  EXPECT_NE(probe.led, nullptr);
  EXPECT_EQ(ProbeX11Led(":9999", nullptr).server, XServerLed::kNone) << "no such display";
}

}  // namespace
}  // namespace tovrate::indicator
