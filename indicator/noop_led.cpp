// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The backend of a platform without a LED we can switch.
#include "indicator/led_backends.h"

namespace tovrate::indicator {

namespace {

class NoLed final : public LedBackend {
 public:
  void WriteScrollLock(bool) override {}
  bool ReachesKeyboard() override { return false; }
};

}  // namespace

std::unique_ptr<LedBackend> MakeNoLed() {
  return std::make_unique<NoLed>();
}

}  // namespace tovrate::indicator
