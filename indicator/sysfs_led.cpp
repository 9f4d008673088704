// The kernel's LED class: each keyboard's Scroll Lock LED appears as
// "<root>/<device>::scrolllock" with the attributes "brightness",
// "max_brightness" and "trigger". Writing them needs root or a udev rule
// that grants the access. While the program drives a LED its trigger is
// "none", so that the keyboard's own Scroll Lock state does not take it
// back; Restore hands the LED back to its trigger.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "indicator/led_backends.h"

namespace tovrate::indicator {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScrollLockSuffix = "::scrolllock";

// The attribute's text without surrounding white space; empty when it
// cannot be read.
std::string ReadAttribute(const fs::path& path) {
  std::ifstream file(path);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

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

struct ScrollLockDevice {
  fs::path folder;
  std::string lit_brightness;
  // What the first write found, for Restore.
  std::string saved_brightness;
  std::string saved_trigger;
};

class SysfsLed final : public LedBackend {
 public:
  SysfsLed(std::vector<ScrollLockDevice> devices, PostToEventLoop post)
      : devices_(std::move(devices)), view_(std::move(post)) {}
  ~SysfsLed() override { Restore(); }
  SysfsLed(const SysfsLed&) = delete;
  SysfsLed& operator=(const SysfsLed&) = delete;

  void WriteScrollLock(bool on) override {
    TakeOver();
    if (on == view_.Look([this] { return AnyLit(); })) {
      return;
    }
    for (const ScrollLockDevice& device : devices_) {
      WriteAttribute(device.folder / "brightness", on ? device.lit_brightness : "0");
    }
  }

  void Abandon() override { taken_over_ = false; }

  void Restore() override {
    if (!taken_over_) {
      return;
    }
    taken_over_ = false;
    for (const ScrollLockDevice& device : devices_) {
      // Brightness first: the trigger, once back, follows the keyboard again.
      WriteAttribute(device.folder / "brightness", device.saved_brightness);
      if (!device.saved_trigger.empty()) {
        WriteAttribute(device.folder / "trigger", device.saved_trigger);
      }
    }
  }

 private:
  // Detaches every LED from its trigger, leaving it lit or dark as it was
  // (dropping a trigger switches a LED off).
  void TakeOver() {
    if (taken_over_) {
      return;
    }
    taken_over_ = true;
    for (ScrollLockDevice& device : devices_) {
      device.saved_brightness = ReadAttribute(device.folder / "brightness");
      if (device.saved_brightness.empty()) {
        device.saved_brightness = "0";
      }
      device.saved_trigger = ActiveTrigger(ReadAttribute(device.folder / "trigger"));
      if (!device.saved_trigger.empty()) {
        WriteAttribute(device.folder / "trigger", "none");
      }
      WriteAttribute(device.folder / "brightness", device.saved_brightness);
    }
  }

  bool AnyLit() const {
    return std::any_of(devices_.begin(), devices_.end(), [](const ScrollLockDevice& device) {
      const std::string brightness = ReadAttribute(device.folder / "brightness");
      return !brightness.empty() && brightness != "0";
    });
  }

  std::vector<ScrollLockDevice> devices_;
  IterationView view_;
  bool taken_over_ = false;
};

}  // namespace

std::unique_ptr<LedBackend> MakeSysfsLed(const std::string& root, PostToEventLoop post) {
  std::vector<ScrollLockDevice> devices;
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    const fs::path brightness = entry.path() / "brightness";
    if (!name.ends_with(kScrollLockSuffix) || access(brightness.c_str(), W_OK) != 0) {
      continue;
    }
    std::string lit = ReadAttribute(entry.path() / "max_brightness");
    if (lit.empty() || lit == "0") {
      lit = "1";
    }
    devices.push_back({entry.path(), lit, {}, {}});
  }
  if (devices.empty()) {
    return nullptr;
  }
  std::sort(
      devices.begin(), devices.end(),
      [](const ScrollLockDevice& a, const ScrollLockDevice& b) { return a.folder < b.folder; });
  return std::make_unique<SysfsLed>(std::move(devices), std::move(post));
}

}  // namespace tovrate::indicator
