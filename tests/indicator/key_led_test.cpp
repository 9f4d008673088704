// TKeyLed itself: the loading state, and handing the LED back once; and the
// backend made at the first write.
#include "indicator/key_led.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "indicator/deferred_led.h"

namespace tovrate::indicator {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingBackend final : public LedBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  void WriteScrollLock(bool on) override { calls_.push_back(on ? "on" : "off"); }
  void Restore() override { calls_.push_back("restore"); }

 private:
  std::vector<std::string>& calls_;
};

TEST(DeferredLedTest, TheBackendIsMadeAtTheFirstWriteOnly) {
  std::vector<std::string> calls;
  int made = 0;
  const auto make = [&] {
    ++made;
    return std::make_unique<RecordingBackend>(calls);
  };
  {
    // Given back, or let go of, before any write: nothing was touched.
    auto unused = MakeDeferredLed(make);
    unused->Restore();
    MakeDeferredLed(make)->Abandon();
  }
  EXPECT_EQ(made, 0);
  auto led = MakeDeferredLed(make);
  led->WriteScrollLock(true);
  led->WriteScrollLock(false);
  led->Restore();
  EXPECT_EQ(made, 1);
  EXPECT_THAT(calls, ElementsAre("on", "off", "restore"));
}

TEST(KeyLedTest, WritesReachTheBackendOnlyOnceLoaded) {
  std::vector<std::string> calls;
  TKeyLed led(std::make_unique<RecordingBackend>(calls));
  EXPECT_TRUE(led.Loading());
  led.SetScrollLock(true);
  led.SetScrollLock(false);
  EXPECT_THAT(calls, IsEmpty());
  led.Loaded();
  EXPECT_FALSE(led.Loading());
  led.SetScrollLock(true);
  led.SetScrollLock(false);
  EXPECT_THAT(calls, ElementsAre("on", "off"));
}

TEST(KeyLedTest, RestoreHandsTheLedBackOnceAndEndsTheWrites) {
  std::vector<std::string> calls;
  {
    TKeyLed led(std::make_unique<RecordingBackend>(calls));
    led.Loaded();
    led.Restore();
    led.SetScrollLock(true);
  }
  EXPECT_THAT(calls, ElementsAre("restore"));
}

TEST(KeyLedTest, DestroyingTheComponentRestoresTheLed) {
  std::vector<std::string> calls;
  {
    TKeyLed led(std::make_unique<RecordingBackend>(calls));
    TKeyLed moved = std::move(led);
    moved.Loaded();
    moved.SetScrollLock(false);
  }
  EXPECT_THAT(calls, ElementsAre("off", "restore"));
}

TEST(KeyLedTest, WithoutABackendEveryCallIsHarmless) {
  TKeyLed led(nullptr);
  led.Loaded();
  led.SetScrollLock(true);
  led.Restore();
}

}  // namespace
}  // namespace tovrate::indicator
