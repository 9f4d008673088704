// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The LED class through logind, against python3-dbusmock's logind on a
// private bus: which session may drive the LEDs, the blink, the hand-back,
// and a refusal.
#include <gtest/gtest.h>
#include <unistd.h>

#include "indicator/key_led.h"
#include "indicator/led_backends.h"
#include "tests/indicator/fake_event_loop.h"
#include "tests/indicator/fake_led_class.h"
#include "tests/indicator/mock_logind.h"

namespace tovrate::indicator {
namespace {

using testing::FakeEventLoop;
using testing::FakeLedClass;
using testing::MockLogind;
using testing::TriggerListing;

constexpr const char* kFirst = "input3::scrolllock";
constexpr const char* kSecond = "input7::scrolllock";

// Joins the mock logind, a fake LED tree and a hand-turned event loop. A test adds a session whose
// SetBrightness writes into the tree, makes a backend for it and reads the result back from the
// tree's files.
class LogindLedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests need no check of their
    // own for a missing bus or mock.
    if (!logind_.Available()) {
      GTEST_SKIP() << logind_.Problem();
    }
    // The first keyboard's Scroll Lock is on, the second's off.
    tree_.AddLed(kFirst, "1", "1", TriggerListing("kbd-scrolllock"));
    // A maximum other than the first LED's 1 shows that lighting writes each LED's own maximum.
    tree_.AddLed(kSecond, "0", "255", TriggerListing("kbd-scrolllock"));
  }

  // An empty session_id stands for an unset XDG_SESSION_ID. The poster keeps a pointer to loop_,
  // which as a fixture member outlives the backends made in the test bodies.
  std::unique_ptr<LedBackend> Make(const std::string& session_id) {
    return MakeLogindLed(tree_.Root(), {logind_.Address(), session_id}, loop_.Poster());
  }

  // Both writes fall into one loop iteration and so meet the same snapshot of the LED. The net
  // effect is a flip: a lit LED ends dark, a dark one lit. Iterate then expires the snapshot;
  // without it the next tick would still go by the old state.
  void Tick(TKeyLed& led) {
    led.SetScrollLock(true);
    led.SetScrollLock(false);
    loop_.Iterate();
  }

  std::string Brightness(const char* led) const { return tree_.Read(led, "brightness"); }

  MockLogind logind_;
  FakeLedClass tree_;
  FakeEventLoop loop_;
};

TEST_F(LogindLedTest, BlinksEveryScrollLockLedAndGivesTheBrightnessBack) {
  logind_.AddSession("c1", "seat0", geteuid(), true, tree_.Root());
  auto backend = Make("c1");
  ASSERT_NE(backend, nullptr);
  {
    TKeyLed led(std::move(backend));
    led.Loaded();
    EXPECT_TRUE(led.ReachesKeyboard());
    EXPECT_EQ(Brightness(kFirst), "1") << "untouched until the first write";

    Tick(led);  // the view is lit: the tick darkens
    EXPECT_EQ(Brightness(kFirst), "0");
    // The second LED was dark from the start and stays so: the LEDs take one common state and are
    // not flipped one by one.
    EXPECT_EQ(Brightness(kSecond), "0");
    Tick(led);
    EXPECT_EQ(Brightness(kFirst), "1");
    EXPECT_EQ(Brightness(kSecond), "255");
    // A third tick leaves the first LED dark, so that its "1" after the block can only come from
    // the hand-back.
    Tick(led);
    EXPECT_EQ(Brightness(kFirst), "0");
  }
  EXPECT_EQ(Brightness(kFirst), "1");
  EXPECT_EQ(Brightness(kSecond), "0");
}

TEST_F(LogindLedTest, AnAbandonedLedKeepsItsState) {
  logind_.AddSession("c1", "seat0", geteuid(), true, tree_.Root());
  {
    TKeyLed led(Make("c1"));
    led.Loaded();
    Tick(led);
    // The second tick lights both LEDs again. The second one then stands at 255 while it began at
    // 0, so a hand-back would show.
    Tick(led);
    led.Abandon();
  }
  EXPECT_EQ(Brightness(kFirst), "1");
  EXPECT_EQ(Brightness(kSecond), "255");
}

TEST_F(LogindLedTest, ARefusalEndsTheDrivingAndReachesNoKeyboard) {
  logind_.AddSession("c1", "seat0", geteuid(), true, tree_.Root(), /*refuses=*/true);
  TKeyLed led(Make("c1"));
  led.Loaded();
  EXPECT_TRUE(led.ReachesKeyboard()) << "logind is asked only by a write";
  Tick(led);
  // The failed write changes the answer: the same component that reached the keyboard before the
  // tick now names the refusal as its reason.
  EXPECT_EQ(led.WhyDark(), DarkLedReason::kLogindRefused);
  EXPECT_EQ(Brightness(kFirst), "1");
}

// Which session the backend finds, by the sessions logind knows.
struct SessionCase {
  const char* name;
  // The session XDG_SESSION_ID names ("" for none) and what it is.
  const char* named;
  // This flag and the next count only when a session is named.
  bool named_active;
  bool named_ours;
  // The session GetSessionByPID gives ("" when logind finds none).
  const char* by_pid;
  bool expect_backend;
};

void PrintTo(const SessionCase& c, std::ostream* out) {
  *out << c.name;
}

class LogindSessionTest : public LogindLedTest,
                          public ::testing::WithParamInterface<SessionCase> {};

// Sets up the sessions of one case, then checks whether a backend is made and, if so, that it
// really writes. The session found by process is always active and this user's, so a case can fail
// only through the named one or through having none.
TEST_P(LogindSessionTest, DrivesOnlyFromAnActiveSeatSessionOfThisUser) {
  const SessionCase& c = GetParam();
  const std::string named = c.named;
  if (!named.empty()) {
    // Adding one to the user id is enough to make the session somebody else's.
    logind_.AddSession(named, "seat0", c.named_ours ? geteuid() : geteuid() + 1, c.named_active,
                       tree_.Root());
  }
  const std::string by_pid = c.by_pid;
  if (!by_pid.empty()) {
    // A session already added under this name is not added a second time.
    if (by_pid != named) {
      logind_.AddSession(by_pid, "seat0", geteuid(), true, tree_.Root());
    }
    logind_.AnswerSessionByPid(by_pid);
  }
  auto backend = Make(named);
  EXPECT_EQ(backend != nullptr, c.expect_backend);
  if (backend != nullptr) {
    TKeyLed led(std::move(backend));
    led.Loaded();
    Tick(led);
    // The LED starts at "1", so one tick must darken it.
    EXPECT_EQ(Brightness(kFirst), "0") << "the session found switches the LED";
  }
}

// In NamedInactiveThenByProcess, c1 is inactive and passed over, and c2, given for the process,
// yields the backend; NamedInactive has no such second session and yields none.
INSTANTIATE_TEST_SUITE_P(
    Sessions, LogindSessionTest,
    ::testing::Values(SessionCase{"Named", "c1", true, true, "", true},
                      SessionCase{"ByProcess", "", false, false, "c2", true},
                      SessionCase{"NamedInactive", "c1", false, true, "", false},
                      SessionCase{"NamedOtherUser", "c1", true, false, "", false},
                      SessionCase{"NamedInactiveThenByProcess", "c1", false, true, "c2", true},
                      SessionCase{"NoSession", "", false, false, "", false}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

TEST_F(LogindLedTest, WithoutAScrollLockLedThereIsNoBackend) {
  // The session is one that may drive LEDs, so the null result comes from the tree, which holds
  // just a Caps Lock LED.
  logind_.AddSession("c1", "seat0", geteuid(), true, tree_.Root());
  FakeLedClass empty;
  empty.AddLed("input3::capslock", "0", "1", TriggerListing("kbd-capslock"));
  EXPECT_EQ(MakeLogindLed(empty.Root(), {logind_.Address(), "c1"}, nullptr), nullptr);
}

}  // namespace
}  // namespace tovrate::indicator
