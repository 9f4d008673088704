// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TKeyLed itself: the loading state, and handing the LED back once.
#include "indicator/key_led.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "indicator/led_backends.h"

namespace tovrate::indicator {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Appends one word per call to a list the test owns, so the order and number of calls can still be
// checked after the component and its backend are gone.
class RecordingBackend final : public LedBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  void WriteScrollLock(bool on) override { calls_.push_back(on ? "on" : "off"); }
  void Restore() override { calls_.push_back("restore"); }

 private:
  // Held by reference, so the list has to outlive the backend; the tests declare it before the
  // component.
  std::vector<std::string>& calls_;
};

TEST(KeyLedTest, WritesReachTheBackendOnlyOnceLoaded) {
  std::vector<std::string> calls;
  TKeyLed led(std::make_unique<RecordingBackend>(calls));
  EXPECT_TRUE(led.Loading());
  // Writes made while loading are dropped, not queued: after Loaded() the list holds just the
  // later "on" and "off", not four entries.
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
    // This write and the destructor at the end of the block both come after the hand-back, and
    // neither may add to the list.
    led.SetScrollLock(true);
  }
  EXPECT_THAT(calls, ElementsAre("restore"));
}

TEST(KeyLedTest, DestroyingTheComponentRestoresTheLed) {
  std::vector<std::string> calls;
  {
    TKeyLed led(std::make_unique<RecordingBackend>(calls));
    // The move takes the backend along, so the emptied component adds no second "restore" when it
    // is destroyed too.
    TKeyLed moved = std::move(led);
    moved.Loaded();
    moved.SetScrollLock(false);
  }
  EXPECT_THAT(calls, ElementsAre("off", "restore"));
}

TEST(KeyLedTest, ABackendMadeOnFirstUseIsMadeByTheFirstWriteOrQuestion) {
  std::vector<std::string> calls;
  int made = 0;
  const auto make = [&]() -> std::unique_ptr<LedBackend> {
    ++made;
    return std::make_unique<RecordingBackend>(calls);
  };
  {
    TKeyLed led(MakeLedOnFirstUse(make));
    led.Loaded();
    led.Restore();  // nothing made, nothing to give back
  }
  EXPECT_EQ(made, 0);
  {
    TKeyLed led(MakeLedOnFirstUse(make));
    led.Loaded();
    // The question already makes the backend and the write below reuses it, hence a count of 1.
    EXPECT_TRUE(led.ReachesKeyboard());
    led.SetScrollLock(true);
  }
  EXPECT_EQ(made, 1);
  EXPECT_THAT(calls, ElementsAre("on", "restore"));

  // Here the factory itself yields null, which has to be survived on the question and on the
  // write.
  TKeyLed nothing(MakeLedOnFirstUse([] { return std::unique_ptr<LedBackend>(); }));
  nothing.Loaded();
  EXPECT_EQ(nothing.WhyDark(), DarkLedReason::kNoLed)
      << "a platform without a LED reaches no keyboard";
  nothing.SetScrollLock(true);

  TKeyLed refused(MakeLedOnFirstUse([] { return MakeNoLed(DarkLedReason::kNotWritable); }));
  EXPECT_EQ(refused.WhyDark(), DarkLedReason::kNotWritable) << "the made backend's reason";
  refused.Restore();
  EXPECT_EQ(refused.WhyDark(), DarkLedReason::kNoLed) << "given back, no LED is left";
}

TEST(KeyLedTest, WithoutABackendEveryCallIsHarmless) {
  TKeyLed led(nullptr);
  led.Loaded();
  led.SetScrollLock(true);
  led.Restore();
}

}  // namespace
}  // namespace tovrate::indicator
