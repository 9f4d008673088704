// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The kernel's LED class as the Linux backends read it: each keyboard's
// Scroll Lock LED appears as "<root>/<device>::scrolllock" with the
// attributes "brightness", "max_brightness" and "trigger".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovrate::indicator {

struct ScrollLockLed {
  std::filesystem::path folder;
  // The device's name in its class ("input3::scrolllock").
  std::string name;
  // The brightness that lights it: its maximum, at least 1.
  std::string lit_brightness;
};

// Every Scroll Lock LED under `root`, in name order; none when `root`
// cannot be listed.
std::vector<ScrollLockLed> ListScrollLockLeds(const std::filesystem::path& root);

// The attribute's text without surrounding white space; empty when it
// cannot be read.
std::string ReadLedAttribute(const std::filesystem::path& path);

// Whether `led` is lit now: its brightness is above zero.
bool IsLit(const ScrollLockLed& led);

}  // namespace tovrate::indicator
