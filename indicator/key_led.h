// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TKeyLed: the keyboard-LED component through which the window switches the
// Scroll Lock LED. The platform work is done by a LedBackend chosen when the
// component is made (MakeKeyLed); the component itself only refuses writes
// while the window that owns it is still being built.
#pragma once

#include <memory>
#include <optional>

#include "indicator/led_backend.h"

namespace tovrate::indicator {

class TKeyLed {
 public:
  // Takes `backend` (null: every write does nothing). The component starts
  // in the loading state.
  explicit TKeyLed(std::unique_ptr<LedBackend> backend);
  // Restores the LED (see Restore).
  ~TKeyLed();
  TKeyLed(TKeyLed&& other) noexcept;
  TKeyLed& operator=(TKeyLed&& other) noexcept;
  TKeyLed(const TKeyLed&) = delete;
  TKeyLed& operator=(const TKeyLed&) = delete;

  // Whether the component is still being loaded with its window.
  bool Loading() const { return loading_; }
  // Ends the loading state; the window calls it once its creation is done.
  void Loaded() { loading_ = false; }

  // The write of the ScrollLock property: asks for the LED on or off. Does
  // nothing while loading, after Restore, or on a platform without a LED
  // backend. Two writes in one handler compare against the same view of
  // the Scroll Lock state, so on then off flips the LED once where the
  // platform keeps such a view. Never throws.
  void SetScrollLock(bool on);

  // Why the writes cannot reach a real keyboard's LED (see
  // LedBackend::WhyDark); kNoLed without a backend or after Restore or
  // Abandon; nothing while they can. May make a backend made on first use.
  // Never throws.
  [[nodiscard]] std::optional<DarkLedReason> WhyDark();
  // Whether the writes can reach a real keyboard's LED: WhyDark gives
  // nothing.
  [[nodiscard]] bool ReachesKeyboard() { return !WhyDark(); }

  // Gives the LED back to the system (a LED-class device gets its trigger
  // and brightness back); every later write does nothing. Never throws.
  void Restore();

  // Lets go of the LED without giving it back: it stays as the last write
  // left it, also after the program has ended, and follows its key again
  // from the key's next change where the backend can hand it back to its
  // trigger; every later write does nothing. For an end that bypasses the
  // normal close. Never throws.
  void Abandon();

 private:
  std::unique_ptr<LedBackend> backend_;
  bool loading_ = true;
};

// Makes the component with the backend this machine offers: on Linux the X
// server's "Scroll Lock" indicator when an X display can be opened, no
// Wayland session is running and the server is no Xwayland, else the
// writable LED-class devices, else those devices through logind, else none,
// chosen at the first write or WhyDark; on Windows the
// keyboard-state contract of the running family. Needs the Qt application
// object on Linux (the view is kept for one iteration of its event loop).
// Never throws.
TKeyLed MakeKeyLed();

}  // namespace tovrate::indicator
