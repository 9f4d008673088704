// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "indicator/led_class.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace tovrate::indicator {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kScrollLockSuffix = "::scrolllock";

}  // namespace

// An unreadable file yields empty text, the same result as one holding only white space. For "
// 1\n" both searches give index 1, so one character is kept.
std::string ReadLedAttribute(const fs::path& path) {
  std::ifstream file(path);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::vector<ScrollLockLed> ListScrollLockLeds(const fs::path& root) {
  std::vector<ScrollLockLed> leds;
  std::error_code error;
  // An error on opening or advancing ends the loop without throwing; LEDs found before it are
  // still returned.
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const fs::path& folder = it->path();
    std::string name = folder.filename().string();
    if (!name.ends_with(kScrollLockSuffix)) {
      continue;
    }
    const std::string max = ReadLedAttribute(folder / "max_brightness");
    // A missing or zero maximum becomes "1", so that the lit value differs from the dark "0".
    leds.push_back({folder, std::move(name), max.empty() || max == "0" ? std::string("1") : max});
  }
  // Directory iteration has no specified order.
  std::sort(leds.begin(), leds.end(),
            [](const ScrollLockLed& a, const ScrollLockLed& b) { return a.name < b.name; });
  return leds;
}

// A brightness that cannot be read counts as dark.
bool IsLit(const ScrollLockLed& led) {
  const std::string brightness = ReadLedAttribute(led.folder / "brightness");
  return !brightness.empty() && brightness != "0";
}

}  // namespace tovrate::indicator
