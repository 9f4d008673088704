// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A Wayland desktop for tests of the real program: weston nested in a
// private Xvfb (its X11 backend, pixman renderer), so that a person can use
// it through the X server's pointer and keyboard (xdotool), and the screen
// can be read back. Qt draws the window's title bar itself there, as on
// every compositor without server-side decorations.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/xvfb_server.h"

namespace tovrate::testing {

// A point in screen pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// What weston's output showed at one moment.
class ScreenShot {
 public:
  // `pixels` are 0xRRGGBB, row by row over the output; empty when the
  // screen could not be read.
  explicit ScreenShot(std::vector<std::uint32_t> pixels) : pixels_(std::move(pixels)) {}

  // Where the top-left pixel of the picture in `bmp_path` shows; nothing
  // when it does not show.
  [[nodiscard]] std::optional<ScreenPoint> FindPicture(const std::string& bmp_path) const;
  // Whether the same colour shows at `a` and `b`.
  [[nodiscard]] bool SameColour(ScreenPoint a, ScreenPoint b) const;

 private:
  std::vector<std::uint32_t> pixels_;
};

class WestonSession {
 public:
  // weston's output, at the X screen's top-left corner.
  static constexpr int kOutputWidth = 1024;
  static constexpr int kOutputHeight = 768;

  // Starts Xvfb and weston on it with its runtime folder `runtime_folder`
  // (made, for the user only). Available() is false, with a Problem(), when
  // either did not start.
  explicit WestonSession(const std::string& runtime_folder);
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  bool Available() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

  // Starts `argv` as a client of weston on Qt's Wayland platform, with
  // `environment` added.
  pid_t Spawn(const std::vector<std::string>& argv,
              const std::vector<std::string>& environment) const;

  // What the output shows now, read in one piece: what is judged of a
  // window must come from one shot, since the window may change between
  // two.
  [[nodiscard]] ScreenShot Shoot() const;

  // Clicks the left button at screen point `at`, then leaves the pointer
  // over weston's panel, where no window goes; false when xdotool failed.
  bool Click(ScreenPoint at) const;
  // Presses and releases `key` (an X key name); false when xdotool failed.
  bool PressKey(const std::string& key) const;

 private:
  bool RunXdotool(const std::vector<std::string>& arguments) const;

  std::unique_ptr<XvfbServer> server_;
  std::string runtime_folder_;
  std::string socket_;
  pid_t weston_ = -1;
  std::string problem_;
};

}  // namespace tovrate::testing
