// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Windows keyboard-LED contract, per family. Plain C++ over the
// WindowsKeyboard table, so that it builds and is tested everywhere.
#include <utility>

#include "indicator/led_backends.h"

namespace tovrate::indicator {

namespace {

enum class WindowsFamily { k9x, kNt, kUnknown };

WindowsFamily FamilyOf(std::optional<std::uint32_t> platform_id) {
  if (platform_id == kPlatformWindows9x) {
    return WindowsFamily::k9x;
  }
  if (platform_id == kPlatformWindowsNt) {
    return WindowsFamily::kNt;
  }
  return WindowsFamily::kUnknown;
}

class WindowsLed final : public LedBackend {
 public:
  explicit WindowsLed(std::unique_ptr<WindowsKeyboard> keyboard)
      : keyboard_(std::move(keyboard)), family_(FamilyOf(keyboard_->PlatformId())) {}

  void WriteScrollLock(bool on) override {
    switch (family_) {
      case WindowsFamily::k9x:
        Write9x(on);
        return;
      case WindowsFamily::kNt:
        WriteNt(on);
        return;
      case WindowsFamily::kUnknown:
        return;
    }
  }

 private:
  // The 9x family lights the LED from the thread's keyboard state itself.
  // The whole entry is written, so a key-down mark goes too.
  void Write9x(bool on) {
    KeyboardState state{};
    if (!keyboard_->GetKeyboardState(state)) {
      return;
    }
    state[kVkScroll] = on ? 1 : 0;
    keyboard_->SetKeyboardState(state);
  }

  // The NT family keeps the LED with the system's Scroll Lock state, which
  // only a key press flips. The thread's keyboard state is the view: it
  // changes only as the thread takes keyboard messages, so every write of
  // one handler compares against the same state.
  void WriteNt(bool on) {
    KeyboardState state{};
    if (!keyboard_->GetKeyboardState(state)) {
      return;
    }
    const bool current = state[kVkScroll] != 0;
    if (on == current) {
      return;
    }
    keyboard_->KeybdEvent(kVkScroll, kLockKeyScanCode, kKeyEventExtendedKey, 0);
    keyboard_->KeybdEvent(kVkScroll, kLockKeyScanCode, kKeyEventExtendedKey | kKeyEventKeyUp, 0);
  }

  std::unique_ptr<WindowsKeyboard> keyboard_;
  WindowsFamily family_;
};

}  // namespace

std::unique_ptr<LedBackend> MakeWindowsLed(std::unique_ptr<WindowsKeyboard> keyboard) {
  return std::make_unique<WindowsLed>(std::move(keyboard));
}

}  // namespace tovrate::indicator
