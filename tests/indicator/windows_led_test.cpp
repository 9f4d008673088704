// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Windows keyboard-LED contract per family, through TKeyLed, against a
// recording keyboard table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "indicator/key_led.h"
#include "indicator/led_backends.h"
#include "tests/indicator/recording_keyboard.h"

namespace tovrate::indicator {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::KeybdEventLine;
using testing::KeyboardRecord;
using testing::RecordingKeyboard;

// The two lines differ only in flag bit 0x2, which marks a key release for keybd_event.
const std::string kPress = KeybdEventLine(0x91, 0x45, 0x1, 0);
const std::string kRelease = KeybdEventLine(0x91, 0x45, 0x3, 0);

// The keyboard inside the component holds a reference to `record_`, so a test can change the
// thread's state or read the calls while the component lives. Each test's component is a local and
// so goes before the record does.
class WindowsLedTest : public ::testing::Test {
 protected:
  // A loaded component on `platform_id`, with the start-up call already
  // taken off the record.
  TKeyLed MakeLoadedLed(std::optional<std::uint32_t> platform_id) {
    // Set before the component is made, because the platform is asked for during construction; the
    // check below holds it to that single call.
    record_.platform_id = platform_id;
    TKeyLed led(MakeWindowsLed(std::make_unique<RecordingKeyboard>(record_)));
    EXPECT_THAT(record_.calls, ElementsAre("GetVersionExA"));
    record_.calls.clear();
    // Until this call the component ignores SetScrollLock, as NothingHappensWhileLoading shows.
    led.Loaded();
    return led;
  }

  // What reached the system beyond reading the keyboard state.
  std::vector<std::string> Effects() const {
    // Reads are dropped because their number is not what these tests pin down; SetKeyboardState
    // and keybd_event lines stay, in order.
    std::vector<std::string> effects;
    std::copy_if(record_.calls.begin(), record_.calls.end(), std::back_inserter(effects),
                 [](const std::string& call) { return call != "GetKeyboardState"; });
    return effects;
  }

  // The indicator-on tick: on, then off, in one handler.
  static void Tick(TKeyLed& led) {
    led.SetScrollLock(true);
    led.SetScrollLock(false);
  }

  KeyboardRecord record_;
};

// Scroll Lock's entry in the thread's keyboard state: toggled, held down,
// both, or neither; any set bit counts as on.
class NtTickTest : public WindowsLedTest, public ::testing::WithParamInterface<std::uint8_t> {};

// A synthesised press leaves `thread_state` as it was, so both calls of a tick see the same view
// and exactly one of them presses. With 0x00 the "on" call presses and the "off" call finds
// nothing to do; with 0x01 it is the other way round. The state never moves, so all three ticks
// record the same pair.
TEST_P(NtTickTest, EachTickSynthesisesExactlyOnePressAndRelease) {
  TKeyLed led = MakeLoadedLed(2);
  record_.thread_state[kVkScroll] = GetParam();
  for (int tick = 0; tick < 3; ++tick) {
    record_.calls.clear();
    Tick(led);
    EXPECT_THAT(Effects(), ElementsAre(kPress, kRelease)) << "tick " << tick;
  }
}

// gtest allows only letters, digits and underscores in these names, hence the bare hex: 0x81 gives
// "Entry81".
std::string EntryName(const ::testing::TestParamInfo<std::uint8_t>& info) {
  return "Entry" + testing::Hex(info.param);
}

INSTANTIATE_TEST_SUITE_P(AnyView, NtTickTest, ::testing::Values(0x00, 0x01, 0x80, 0x81, 0x02),
                         EntryName);

// A Scroll Lock entry and whether switching off must press the key for it.
struct OffCase {
  std::uint8_t entry;
  bool presses;
};

std::string OffCaseName(const ::testing::TestParamInfo<OffCase>& info) {
  return "Entry" + testing::Hex(info.param.entry);
}

class NtOffTest : public WindowsLedTest, public ::testing::WithParamInterface<OffCase> {};

// Switching off alone, without the "on" before it, shows which entries count as lit: 0x80, held
// but not toggled, is pressed just like 0x01.
TEST_P(NtOffTest, OffPressesOnlyWhileTheViewIsOn) {
  TKeyLed led = MakeLoadedLed(2);
  record_.thread_state[kVkScroll] = GetParam().entry;
  led.SetScrollLock(false);
  if (GetParam().presses) {
    EXPECT_THAT(Effects(), ElementsAre(kPress, kRelease));
  } else {
    EXPECT_THAT(Effects(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Views, NtOffTest,
                         ::testing::Values(OffCase{0x00, false}, OffCase{0x01, true},
                                           OffCase{0x80, true}, OffCase{0x81, true}),
                         OffCaseName);

// The view is read afresh on each call: the same component stays quiet at 0x01 and presses once
// the entry is 0x00.
TEST_F(WindowsLedTest, NtOnPressesOnlyWhileTheViewIsOff) {
  TKeyLed led = MakeLoadedLed(2);
  record_.thread_state[kVkScroll] = 0x01;
  led.SetScrollLock(true);
  EXPECT_THAT(Effects(), IsEmpty());
  record_.thread_state[kVkScroll] = 0x00;
  led.SetScrollLock(true);
  EXPECT_THAT(Effects(), ElementsAre(kPress, kRelease));
}

TEST_F(WindowsLedTest, NothingHappensWhileLoading) {
  for (const std::uint32_t platform : {1u, 2u}) {
    SCOPED_TRACE(::testing::Message() << "platform " << platform);
    // Assigned in place, so that the next keyboard refers to the same record, now without the
    // previous platform's calls.
    record_ = {};
    record_.platform_id = platform;
    TKeyLed led(MakeWindowsLed(std::make_unique<RecordingKeyboard>(record_)));
    // Takes the platform query off the record, so that the check below can demand no calls at all,
    // not even a read.
    record_.calls.clear();
    ASSERT_TRUE(led.Loading());
    Tick(led);
    led.SetScrollLock(false);
    EXPECT_THAT(record_.calls, IsEmpty());
  }
}

// Unlike a synthesised press, SetKeyboardState does change the thread's state, so the second read
// sees what the first write left. The entry goes from 0x80 to 1 and then to 0: the whole byte is
// replaced and the held-down bit goes with it.
TEST_F(WindowsLedTest, NineXTickSetsTheWholeEntryOnThenStraightBackOff) {
  TKeyLed led = MakeLoadedLed(1);
  record_.thread_state[kVkScroll] = 0x80;  // held down
  record_.thread_state['A'] = 0x81;
  Tick(led);
  EXPECT_THAT(record_.calls, ElementsAre("GetKeyboardState", "SetKeyboardState scroll=1",
                                         "GetKeyboardState", "SetKeyboardState scroll=0"));
  EXPECT_EQ(record_.thread_state['A'], 0x81) << "other keys are written back as they were";
}

TEST_F(WindowsLedTest, NineXOffClearsTheEntry) {
  TKeyLed led = MakeLoadedLed(1);
  record_.thread_state[kVkScroll] = 0x81;
  led.SetScrollLock(false);
  EXPECT_THAT(record_.calls, ElementsAre("GetKeyboardState", "SetKeyboardState scroll=0"));
}

TEST_F(WindowsLedTest, AFailedStateReadChangesNothing) {
  for (const std::uint32_t platform : {1u, 2u}) {
    SCOPED_TRACE(::testing::Message() << "platform " << platform);
    TKeyLed led = MakeLoadedLed(platform);
    record_.get_fails = true;
    Tick(led);
    EXPECT_THAT(Effects(), IsEmpty());
    // Clears `get_fails` and the recorded reads; MakeLoadedLed expects the platform query to be
    // the only call on the record.
    record_ = {};
  }
}

TEST_F(WindowsLedTest, AnUnknownOrUnidentifiedPlatformDoesNothing) {
  for (const std::optional<std::uint32_t> platform :
       {std::optional<std::uint32_t>(), std::optional<std::uint32_t>(0),
        std::optional<std::uint32_t>(3)}) {
    SCOPED_TRACE(platform ? "platform " + std::to_string(*platform) : "no platform");
    TKeyLed led = MakeLoadedLed(platform);
    Tick(led);
    led.SetScrollLock(false);
    // Checks the raw calls rather than Effects(), so even reading the keyboard state would fail
    // here.
    EXPECT_THAT(record_.calls, IsEmpty());
    record_ = {};
  }
}

}  // namespace
}  // namespace tovrate::indicator
