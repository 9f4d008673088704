// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A LED-class tree in a fresh temporary folder, laid out as the kernel lays
// out /sys/class/leds, removed again with everything in it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tovrate::indicator::testing {

class FakeLedClass {
 public:
  FakeLedClass() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovrate-leds-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no temporary folder";
    }
    root_ = pattern;
  }
  ~FakeLedClass() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FakeLedClass(const FakeLedClass&) = delete;
  FakeLedClass& operator=(const FakeLedClass&) = delete;

  std::string Root() const { return root_.string(); }

  // Adds the device `name` (e.g. "input3::scrolllock") with its attributes.
  void AddLed(const std::string& name, const std::string& brightness,
              const std::string& max_brightness, const std::string& trigger) const {
    std::filesystem::create_directory(root_ / name);
    Write(name, "brightness", brightness + "\n");
    Write(name, "max_brightness", max_brightness + "\n");
    Write(name, "trigger", trigger + "\n");
  }

  // The attribute's text without the line end.
  std::string Read(const std::string& name, const std::string& attribute) const {
    std::ifstream file(root_ / name / attribute);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    return text;
  }

  void Write(const std::string& name, const std::string& attribute, const std::string& text) const {
    std::ofstream(root_ / name / attribute) << text;
  }

  std::filesystem::path Path(const std::string& name, const std::string& attribute) const {
    return root_ / name / attribute;
  }

 private:
  std::filesystem::path root_;
};

// A trigger listing as the kernel shows it, with `active` in brackets.
inline std::string TriggerListing(const std::string& active) {
  std::string listing;
  for (const std::string trigger : {"none", "kbd-numlock", "kbd-capslock", "kbd-scrolllock"}) {
    listing += (listing.empty() ? "" : " ") + (trigger == active ? "[" + trigger + "]" : trigger);
  }
  return listing;
}

}  // namespace tovrate::indicator::testing
