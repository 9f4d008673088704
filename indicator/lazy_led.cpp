// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A backend made at its first use, so that nothing of the LED's platform is
// opened for a run that never blinks.
#include <utility>

#include "indicator/led_backends.h"

namespace tovrate::indicator {

namespace {

class LazyLed final : public LedBackend {
 public:
  explicit LazyLed(LedBackendMaker make) : make_(std::move(make)) {}

  void WriteScrollLock(bool on) override { Made().WriteScrollLock(on); }
  std::optional<DarkLedReason> WhyDark() override { return Made().WhyDark(); }

  // A backend not made yet has touched nothing to give back.
  void Restore() override {
    if (made_ != nullptr) {
      made_->Restore();
    }
  }
  void Abandon() override {
    if (made_ != nullptr) {
      made_->Abandon();
    }
  }

 private:
  LedBackend& Made() {
    if (made_ == nullptr) {
      made_ = make_ ? make_() : nullptr;
      if (made_ == nullptr) {
        made_ = MakeNoLed(DarkLedReason::kNoLed);
      }
    }
    return *made_;
  }

  LedBackendMaker make_;
  std::unique_ptr<LedBackend> made_;
};

}  // namespace

std::unique_ptr<LedBackend> MakeLedOnFirstUse(LedBackendMaker make) {
  return std::make_unique<LazyLed>(std::move(make));
}

}  // namespace tovrate::indicator
