// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A second X client for the X11 tests: it reads the "Scroll Lock" indicator
// back, plays another client (the user's Scroll Lock key) setting it, and,
// while connected, keeps Xvfb from resetting its state. Xlib stays in the
// .cpp: its macros clash with Qt's and GoogleTest's names.
#pragma once

#include <string>

namespace tovrate::indicator::testing {

class XIndicatorClient {
 public:
  // Connects to `display`; Connected() tells whether that worked.
  explicit XIndicatorClient(const std::string& display);
  ~XIndicatorClient();
  XIndicatorClient(const XIndicatorClient&) = delete;
  XIndicatorClient& operator=(const XIndicatorClient&) = delete;

  bool Connected() const { return connection_ != nullptr; }
  // Whether the server has the indicator lit (false when it has none).
  bool Lit() const;
  // Sets the indicator, waiting until the server has done it.
  void Set(bool lit) const;

 private:
  void* connection_ = nullptr;
  unsigned long indicator_ = 0;
};

}  // namespace tovrate::indicator::testing
