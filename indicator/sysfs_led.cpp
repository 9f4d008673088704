// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The kernel's LED class written directly. Writing needs root or a udev
// rule that grants the access. While the program drives a LED its trigger is
// "none", so that the keyboard's own Scroll Lock state does not take it
// back; Restore and Abandon hand the LED back to its trigger.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "indicator/led_backends.h"
#include "indicator/led_class.h"

namespace tovrate::indicator {

namespace {

namespace fs = std::filesystem;

// A LED that vanished or refuses the value is left as it is.
void WriteAttribute(const fs::path& path, const std::string& value) {
  std::ofstream file(path);
  file << value;
}

// The trigger file lists every trigger and marks the active one with
// brackets: "none kbd-numlock [kbd-scrolllock] ...".
std::string ActiveTrigger(const std::string& listing) {
  const auto open = listing.find('[');
  const auto close = listing.find(']', open);
  if (open == std::string::npos || close == std::string::npos) {
    return listing;
  }
  return listing.substr(open + 1, close - open - 1);
}

struct DrivenLed {
  ScrollLockLed led;
  // What the first write found, for Restore.
  std::string saved_brightness;
  std::string saved_trigger;
};

class SysfsLed final : public LedBackend {
 public:
  SysfsLed(std::vector<DrivenLed> leds, PostToEventLoop post)
      : leds_(std::move(leds)), view_(std::move(post)) {}
  ~SysfsLed() override { Restore(); }
  SysfsLed(const SysfsLed&) = delete;
  SysfsLed& operator=(const SysfsLed&) = delete;

  void WriteScrollLock(bool on) override {
    TakeOver();
    if (on == view_.Look([this] { return AnyLit(); })) {
      return;
    }
    for (const DrivenLed& driven : leds_) {
      WriteAttribute(driven.led.folder / "brightness", on ? driven.led.lit_brightness : "0");
    }
  }

  void Abandon() override {
    if (!taken_over_) {
      return;
    }
    taken_over_ = false;
    for (const DrivenLed& driven : leds_) {
      // The trigger takes the LED to its key's state at once; a lit LED is
      // lit again after it and stays so until the key next changes. A zero
      // written now would drop the trigger again.
      const bool lit = IsLit(driven.led);
      HandBackTrigger(driven);
      if (lit) {
        WriteAttribute(driven.led.folder / "brightness", driven.led.lit_brightness);
      }
    }
  }

  void Restore() override {
    if (!taken_over_) {
      return;
    }
    taken_over_ = false;
    for (const DrivenLed& driven : leds_) {
      // Brightness first: the trigger, once back, follows the keyboard again.
      WriteAttribute(driven.led.folder / "brightness", driven.saved_brightness);
      HandBackTrigger(driven);
    }
  }

 private:
  static void HandBackTrigger(const DrivenLed& driven) {
    if (!driven.saved_trigger.empty()) {
      WriteAttribute(driven.led.folder / "trigger", driven.saved_trigger);
    }
  }

  // Detaches every LED from its trigger, leaving it lit or dark as it was
  // (dropping a trigger switches a LED off).
  void TakeOver() {
    if (taken_over_) {
      return;
    }
    taken_over_ = true;
    for (DrivenLed& driven : leds_) {
      const fs::path& folder = driven.led.folder;
      const std::string brightness = ReadLedAttribute(folder / "brightness");
      driven.saved_brightness = brightness.empty() ? std::string("0") : brightness;
      driven.saved_trigger = ActiveTrigger(ReadLedAttribute(folder / "trigger"));
      if (!driven.saved_trigger.empty()) {
        WriteAttribute(folder / "trigger", "none");
      }
      WriteAttribute(folder / "brightness", driven.saved_brightness);
    }
  }

  bool AnyLit() const {
    return std::any_of(leds_.begin(), leds_.end(),
                       [](const DrivenLed& driven) { return IsLit(driven.led); });
  }

  std::vector<DrivenLed> leds_;
  IterationView view_;
  bool taken_over_ = false;
};

}  // namespace

std::unique_ptr<LedBackend> MakeSysfsLed(const std::string& root, PostToEventLoop post) {
  std::vector<DrivenLed> leds;
  for (ScrollLockLed& led : ListScrollLockLeds(root)) {
    if (access((led.folder / "brightness").c_str(), W_OK) == 0) {
      leds.push_back({std::move(led), {}, {}});
    }
  }
  if (leds.empty()) {
    return nullptr;
  }
  return std::make_unique<SysfsLed>(std::move(leds), std::move(post));
}

}  // namespace tovrate::indicator
