// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Checks the Windows keyboard-LED backend against the real system: the
// family identification, the thread's keyboard state table, and, when the
// program can own the foreground window, that each indicator-on tick
// synthesises one Scroll Lock press that flips the thread's state once the
// key messages are taken, and that an off write switches a lit state off.
// Prints what it checks; exits 0 when everything held.
#include <windows.h>

#include <cstdio>

#include "indicator/key_led.h"
#include "indicator/windows_keyboard.h"

namespace {

using tovrate::indicator::KeyboardState;
using tovrate::indicator::kVkScroll;

int failures = 0;

void Check(bool held, const char* what) {
  std::printf("%s: %s\n", held ? "ok" : "FAILED", what);
  if (!held) {
    ++failures;
  }
}

int key_downs = 0;
int key_ups = 0;
LPARAM last_down_lparam = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (wparam == kVkScroll && message == WM_KEYDOWN) {
    ++key_downs;
    last_down_lparam = lparam;
  } else if (wparam == kVkScroll && message == WM_KEYUP) {
    ++key_ups;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Takes messages until `ups` Scroll Lock releases have arrived, for at most
// five seconds.
bool TakeKeyMessagesUntil(int ups) {
  const DWORD deadline = GetTickCount() + 5000;
  while (key_ups<ups&& static_cast<LONG>(deadline - GetTickCount())> 0) {
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
  }
  return key_ups >= ups;
}

std::uint8_t ScrollEntry() {
  KeyboardState state{};
  GetKeyboardState(state.data());
  return state[kVkScroll];
}

void CheckKeyboardTable() {
  auto keyboard = tovrate::indicator::MakeWin32Keyboard();
  const auto platform = keyboard->PlatformId();
  std::printf("platform id: %d\n", platform ? static_cast<int>(*platform) : -1);
  Check(platform == tovrate::indicator::kPlatformWindowsNt, "GetVersionExA names the NT family");

  KeyboardState state{};
  Check(keyboard->GetKeyboardState(state), "GetKeyboardState succeeds");
  state[kVkScroll] = 0x81;
  Check(keyboard->SetKeyboardState(state), "SetKeyboardState succeeds");
  Check(ScrollEntry() == 0x81, "the thread's state keeps the whole entry written");
  state[kVkScroll] = 0;
  keyboard->SetKeyboardState(state);
  Check(ScrollEntry() == 0, "and the entry cleared again");
}

void CheckTicks() {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.lpszClassName = "TovrateWindowsCheck";
  RegisterClassA(&window_class);
  HWND window = CreateWindowA(window_class.lpszClassName, "check", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                              100, nullptr, nullptr, window_class.hInstance, nullptr);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);
  if (GetForegroundWindow() != window) {
    std::printf("skipped: the ticks (no desktop gives this program the keyboard)\n");
    DestroyWindow(window);
    return;
  }

  tovrate::indicator::TKeyLed led = tovrate::indicator::MakeKeyLed();
  led.Loaded();
  const bool initially_on = (ScrollEntry() & 1) != 0;
  for (int tick = 1; tick <= 2; ++tick) {
    const std::uint8_t before = ScrollEntry();
    led.SetScrollLock(true);
    led.SetScrollLock(false);
    Check(ScrollEntry() == before, "the thread's state stays put within the tick");
    Check(TakeKeyMessagesUntil(tick), "the tick's key press arrives");
    Check(key_downs == tick && key_ups == tick, "one press and one release per tick");
    const bool on = (ScrollEntry() & 1) != 0;
    Check(on == (initially_on != (tick % 2 == 1)), "the tick flipped Scroll Lock once");
  }
  Check(((last_down_lparam >> 16) & 0xFF) == 0x45, "the press carries scan code 0x45");
  Check(((last_down_lparam >> 24) & 1) == 1, "the press is marked extended");

  if ((ScrollEntry() & 1) == 0) {
    led.SetScrollLock(true);
    TakeKeyMessagesUntil(key_ups + 1);
  }
  const int ups = key_ups;
  led.SetScrollLock(false);
  Check(TakeKeyMessagesUntil(ups + 1) && (ScrollEntry() & 1) == 0,
        "an off write switches a lit Scroll Lock off");
  DestroyWindow(window);
}

}  // namespace

int main() {
  CheckKeyboardTable();
  CheckTicks();
  std::printf("%s\n", failures == 0 ? "windows check passed" : "windows check FAILED");
  return failures == 0 ? 0 : 1;
}
