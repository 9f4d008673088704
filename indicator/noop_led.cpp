// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The backend of a platform without a LED we can switch.
#include "indicator/led_backends.h"

namespace tovrate::indicator {

namespace {

class NoLed final : public LedBackend {
 public:
  explicit NoLed(DarkLedReason why) : why_(why) {}
  void WriteScrollLock(bool) override {}
  std::optional<DarkLedReason> WhyDark() override { return why_; }

 private:
  DarkLedReason why_;
};

}  // namespace

std::unique_ptr<LedBackend> MakeNoLed(DarkLedReason why) {
  return std::make_unique<NoLed>(why);
}

}  // namespace tovrate::indicator
