// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A WindowsKeyboard that records every call as a line of text and plays the
// thread's keyboard state from a record the test owns. As on Windows, a
// synthesised key press does not change the thread's state: only the
// thread taking the key messages would.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "indicator/windows_keyboard.h"

namespace tovrate::indicator::testing {

struct KeyboardRecord {
  std::optional<std::uint32_t> platform_id;
  KeyboardState thread_state{};
  bool get_fails = false;
  std::vector<std::string> calls;
};

inline std::string Hex(unsigned long long value) {
  char text[20];
  const auto end = std::to_chars(text, text + sizeof(text), value, 16).ptr;
  return std::string(text, end);
}

// How the recording writes a keybd_event call.
inline std::string KeybdEventLine(unsigned vk, unsigned scan, unsigned flags, unsigned extra) {
  return "keybd_event vk=" + Hex(vk) + " scan=" + Hex(scan) + " flags=" + Hex(flags) +
         " extra=" + Hex(extra);
}

class RecordingKeyboard final : public WindowsKeyboard {
 public:
  explicit RecordingKeyboard(KeyboardRecord& record) : record_(record) {}

  std::optional<std::uint32_t> PlatformId() override {
    record_.calls.push_back("GetVersionExA");
    return record_.platform_id;
  }

  bool GetKeyboardState(KeyboardState& state) override {
    record_.calls.push_back("GetKeyboardState");
    if (record_.get_fails) {
      return false;
    }
    state = record_.thread_state;
    return true;
  }

  bool SetKeyboardState(const KeyboardState& state) override {
    record_.calls.push_back("SetKeyboardState scroll=" + Hex(state[kVkScroll]));
    record_.thread_state = state;
    return true;
  }

  void KeybdEvent(std::uint8_t virtual_key, std::uint8_t scan_code, std::uint32_t flags,
                  std::uintptr_t extra_info) override {
    record_.calls.push_back(KeybdEventLine(virtual_key, scan_code, flags, extra_info));
  }

 private:
  KeyboardRecord& record_;
};

}  // namespace tovrate::indicator::testing
