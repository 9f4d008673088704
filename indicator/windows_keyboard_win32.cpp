// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The WindowsKeyboard table over the real user32 and kernel32 functions.
#include <windows.h>

#include "indicator/windows_keyboard.h"

namespace tovrate::indicator {

namespace {

class Win32Keyboard final : public WindowsKeyboard {
 public:
  std::optional<std::uint32_t> PlatformId() override {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!::GetVersionExA(&info)) {
      return std::nullopt;
    }
    return static_cast<std::uint32_t>(info.dwPlatformId);
  }

  bool GetKeyboardState(KeyboardState& state) override {
    return ::GetKeyboardState(state.data()) != 0;
  }

  bool SetKeyboardState(const KeyboardState& state) override {
    // The call takes a writable table but only reads it.
    KeyboardState copy = state;
    return ::SetKeyboardState(copy.data()) != 0;
  }

  void KeybdEvent(std::uint8_t virtual_key, std::uint8_t scan_code, std::uint32_t flags,
                  std::uintptr_t extra_info) override {
    ::keybd_event(virtual_key, scan_code, flags, extra_info);
  }
};

}  // namespace

std::unique_ptr<WindowsKeyboard> MakeWin32Keyboard() {
  return std::make_unique<Win32Keyboard>();
}

}  // namespace tovrate::indicator
