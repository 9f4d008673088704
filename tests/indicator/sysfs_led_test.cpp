// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The LED-class backend against a fake /sys/class/leds tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "indicator/key_led.h"
#include "indicator/led_backends.h"
#include "tests/indicator/fake_event_loop.h"
#include "tests/indicator/fake_led_class.h"
#include "tests/support/as_nobody.h"

namespace tovrate::indicator {
namespace {

using testing::FakeEventLoop;
using testing::FakeLedClass;
using testing::TriggerListing;

constexpr const char* kFirst = "input3::scrolllock";
constexpr const char* kSecond = "input7::scrolllock";
constexpr const char* kCapsLock = "input3::capslock";

// Whether `check` holds for nobody, once `tree` is nobody's: root may write
// any file.
bool HoldsForNobody(const std::string& tree, const std::function<bool()>& check) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
    if (lchown(entry.path().c_str(), kNobodyUser, kNobodyGroup) != 0) {
      return false;
    }
  }
  return chown(tree.c_str(), kNobodyUser, kNobodyGroup) == 0 &&
         RunAsNobody([&] { return check() ? 0 : 1; }) == std::optional(0);
}

enum class HandBack { kRestore, kDestroy };

class SysfsLedTest : public ::testing::TestWithParam<HandBack> {
 protected:
  void SetUp() override {
    // The first keyboard's Scroll Lock is on, the second's off.
    tree_.AddLed(kFirst, "1", "1", TriggerListing("kbd-scrolllock"));
    tree_.AddLed(kSecond, "0", "255", TriggerListing("kbd-scrolllock"));
    tree_.AddLed(kCapsLock, "1", "1", TriggerListing("kbd-capslock"));
  }

  void Tick(TKeyLed& led) {
    led.SetScrollLock(true);
    led.SetScrollLock(false);
    loop_.Iterate();
  }

  FakeLedClass tree_;
  FakeEventLoop loop_;
};

TEST_P(SysfsLedTest, DrivesEveryScrollLockLedAndHandsThemBack) {
  {
    auto backend = MakeSysfsLed(tree_.Root(), loop_.Poster());
    ASSERT_NE(backend, nullptr);
    TKeyLed led(std::move(backend));
    led.Loaded();
    EXPECT_EQ(tree_.Read(kFirst, "trigger"), TriggerListing("kbd-scrolllock"))
        << "untouched until the first write";

    Tick(led);  // the view is lit: the tick darkens
    EXPECT_EQ(tree_.Read(kFirst, "trigger"), "none");
    EXPECT_EQ(tree_.Read(kSecond, "trigger"), "none");
    EXPECT_EQ(tree_.Read(kFirst, "brightness"), "0");
    EXPECT_EQ(tree_.Read(kSecond, "brightness"), "0");

    Tick(led);
    EXPECT_EQ(tree_.Read(kFirst, "brightness"), "1");
    EXPECT_EQ(tree_.Read(kSecond, "brightness"), "255");

    if (GetParam() == HandBack::kRestore) {
      led.Restore();
    }
  }
  EXPECT_EQ(tree_.Read(kFirst, "brightness"), "1");
  EXPECT_EQ(tree_.Read(kSecond, "brightness"), "0");
  EXPECT_EQ(tree_.Read(kFirst, "trigger"), "kbd-scrolllock");
  EXPECT_EQ(tree_.Read(kSecond, "trigger"), "kbd-scrolllock");
  EXPECT_EQ(tree_.Read(kCapsLock, "trigger"), TriggerListing("kbd-capslock"));
  EXPECT_EQ(tree_.Read(kCapsLock, "brightness"), "1");
}

INSTANTIATE_TEST_SUITE_P(ByRestoreOrDestructor, SysfsLedTest,
                         ::testing::Values(HandBack::kRestore, HandBack::kDestroy));

// Left lit or dark as the last tick left it, the LED gets its trigger back,
// so that it follows its key again; a lit one is lit again after the
// trigger has taken it to its key's state.
TEST(SysfsLedAbandonTest, AnAbandonedLedKeepsItsStateAndGetsItsTriggerBack) {
  for (const bool lit : {true, false}) {
    SCOPED_TRACE(lit ? "lit" : "dark");
    FakeLedClass tree;
    FakeEventLoop loop;
    tree.AddLed(kFirst, "0", "1", TriggerListing("kbd-scrolllock"));
    {
      TKeyLed led(MakeSysfsLed(tree.Root(), loop.Poster()));
      led.Loaded();
      led.SetScrollLock(true);
      if (!lit) {
        loop.Iterate();
        led.SetScrollLock(false);
      }
      ASSERT_EQ(tree.Read(kFirst, "trigger"), "none");
      led.Abandon();
      led.SetScrollLock(!lit);  // ignored once abandoned
    }
    EXPECT_EQ(tree.Read(kFirst, "brightness"), lit ? "1" : "0");
    EXPECT_EQ(tree.Read(kFirst, "trigger"), "kbd-scrolllock");
  }
}

TEST(SysfsLedChoiceTest, WithoutAWritableScrollLockLedThereIsNoBackend) {
  FakeLedClass tree;
  EXPECT_EQ(MakeSysfsLed(tree.Root() + "/missing", nullptr), nullptr);
  tree.AddLed(kCapsLock, "0", "1", TriggerListing("kbd-capslock"));
  EXPECT_EQ(MakeSysfsLed(tree.Root(), nullptr), nullptr);

  tree.AddLed(kFirst, "0", "1", TriggerListing("kbd-scrolllock"));
  std::filesystem::permissions(tree.Path(kFirst, "brightness"), std::filesystem::perms::owner_read);
  EXPECT_TRUE(HoldsForNobody(tree.Root(), [&] {
    return MakeSysfsLed(tree.Root(), nullptr) == nullptr;
  })) << "a LED whose brightness its user may not write is no backend";
}

}  // namespace
}  // namespace tovrate::indicator
