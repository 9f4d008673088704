// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "indicator/key_led.h"

#include <utility>

namespace tovrate::indicator {

TKeyLed::TKeyLed(std::unique_ptr<LedBackend> backend) : backend_(std::move(backend)) {}

TKeyLed::~TKeyLed() {
  Restore();
}

// The move leaves the other object's backend null, so its destructor restores nothing.
TKeyLed::TKeyLed(TKeyLed&& other) noexcept
    : backend_(std::move(other.backend_)), loading_(other.loading_) {}

TKeyLed& TKeyLed::operator=(TKeyLed&& other) noexcept {
  // Without this test, self-assignment would restore the LED and lose the backend.
  if (this != &other) {
    Restore();
    backend_ = std::move(other.backend_);
    loading_ = other.loading_;
  }
  return *this;
}

void TKeyLed::SetScrollLock(bool on) {
  if (loading_ || backend_ == nullptr) {
    return;
  }
  backend_->WriteScrollLock(on);
}

std::optional<DarkLedReason> TKeyLed::WhyDark() {
  if (backend_ == nullptr) {
    return DarkLedReason::kNoLed;
  }
  return backend_->WhyDark();
}

void TKeyLed::Restore() {
  if (backend_ == nullptr) {
    return;
  }
  backend_->Restore();
  // A null backend stops a second call, or the destructor's, at the check above, so the backend's
  // Restore runs at most once.
  backend_.reset();
}

void TKeyLed::Abandon() {
  if (backend_ == nullptr) {
    return;
  }
  backend_->Abandon();
  // Dropping the backend here keeps the destructor from restoring the LED afterwards.
  backend_.reset();
}

}  // namespace tovrate::indicator
