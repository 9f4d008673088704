// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a platform offers for switching the Scroll Lock LED. TKeyLed owns
// one backend and hands it every write that is not refused while loading.
#pragma once

#include <optional>

namespace tovrate::indicator {

// Why the writes reach no keyboard's LED, for the user to be told (the
// texts are the window's).
enum class DarkLedReason {
  // No keyboard LED was found: no X server indicator that lights one, no
  // LED-class Scroll Lock device.
  kNoLed,
  // LED-class Scroll Lock devices are there, but this process may not write
  // them and logind does not let its session set them.
  kNotWritable,
  // The same in a Wayland session (or under Xwayland), where the X server's
  // indicator lights no keyboard and logind is the way without root.
  kWaylandWithoutLogind,
  // logind let the session set them, then refused or did not answer.
  kLogindRefused,
};

class LedBackend {
 public:
  virtual ~LedBackend() = default;

  // Asks for the LED on (`on`) or off, by this platform's rule: a backend
  // whose platform keeps a view of the Scroll Lock state compares `on`
  // against that view and acts only when the two differ. Never throws; a
  // platform that refuses the change leaves the LED as it is.
  virtual void WriteScrollLock(bool on) = 0;

  // Gives the LED back to the system as it was found before the first
  // write. Called at most once; no write follows it. Never throws.
  virtual void Restore() {}

  // Lets go of the LED as it is now, without giving it back: it keeps the
  // state the last write gave it, and destroying the backend restores
  // nothing. A LED taken from its trigger gets the trigger back where the
  // backend may write it, so that it follows its key again from the key's
  // next change. No write follows it. Never throws.
  virtual void Abandon() {}

  // Why the writes cannot reach a real keyboard's LED: a backend that has
  // none, or whose platform has refused it; nothing while they can. Never
  // throws.
  [[nodiscard]] virtual std::optional<DarkLedReason> WhyDark() { return std::nullopt; }
};

}  // namespace tovrate::indicator
