/*
 * Puts off building a LED backend until the first write, then keeps that one for the wrapper's
 * whole life. Restore and Abandon go to it only if it exists by then.
 */
#include "indicator/deferred_led.h"

#include <utility>

#include "indicator/led_backends.h"

namespace tovrate::indicator {

namespace {

class DeferredLed final : public LedBackend {
 public:
  explicit DeferredLed(std::function<std::unique_ptr<LedBackend>()> make)
      : make_(std::move(make)) {}

  void WriteScrollLock(bool on) override {
    if (backend_ == nullptr) {
      backend_ = make_();
      if (backend_ == nullptr) {
        // The no-op stands in for a null result, so the factory is not run again at the next
        // write.
        backend_ = MakeNoLed();
      }
    }
    backend_->WriteScrollLock(on);
  }

  void Restore() override {
    if (backend_ != nullptr) {
      backend_->Restore();
    }
  }

  void Abandon() override {
    if (backend_ != nullptr) {
      backend_->Abandon();
    }
  }

 private:
  std::function<std::unique_ptr<LedBackend>()> make_;
  std::unique_ptr<LedBackend> backend_;
};

}  // namespace

std::unique_ptr<LedBackend> MakeDeferredLed(std::function<std::unique_ptr<LedBackend>()> make) {
  return std::make_unique<DeferredLed>(std::move(make));
}

}  // namespace tovrate::indicator
