// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Windows calls behind the keyboard-LED contract, as a table that the
// real system (windows_keyboard_win32.cpp, Windows builds only) or a test's
// recording fake fills in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace tovrate::indicator {

// A thread's keyboard state: one entry per virtual key; bit 0x01 is the
// toggle of a lock key, bit 0x80 marks the key as held down.
using KeyboardState = std::array<std::uint8_t, 256>;

// The virtual key of Scroll Lock.
inline constexpr std::uint8_t kVkScroll = 0x91;
// The scan code passed with every synthesised lock key (not Scroll Lock's
// own 0x46).
inline constexpr std::uint8_t kLockKeyScanCode = 0x45;
// keybd_event flags.
inline constexpr std::uint32_t kKeyEventExtendedKey = 0x0001;
inline constexpr std::uint32_t kKeyEventKeyUp = 0x0002;
// GetVersionExA platform identifiers.
inline constexpr std::uint32_t kPlatformWindows9x = 1;
inline constexpr std::uint32_t kPlatformWindowsNt = 2;

class WindowsKeyboard {
 public:
  virtual ~WindowsKeyboard() = default;
  // GetVersionExA's platform identifier; nullopt when the call failed.
  virtual std::optional<std::uint32_t> PlatformId() = 0;
  // GetKeyboardState of the calling thread into `state`; false when it failed.
  virtual bool GetKeyboardState(KeyboardState& state) = 0;
  // SetKeyboardState of the calling thread from `state`; false when it failed.
  virtual bool SetKeyboardState(const KeyboardState& state) = 0;
  // keybd_event with these arguments.
  virtual void KeybdEvent(std::uint8_t virtual_key, std::uint8_t scan_code, std::uint32_t flags,
                          std::uintptr_t extra_info) = 0;
};

// The table over the real Windows functions. Windows builds only.
std::unique_ptr<WindowsKeyboard> MakeWin32Keyboard();

}  // namespace tovrate::indicator
