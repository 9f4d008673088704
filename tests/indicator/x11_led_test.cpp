// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The X11 backend for real, on a private Xvfb. A client of the test's own
// stays connected throughout: it reads the "Scroll Lock" indicator back,
// plays the user pressing Scroll Lock, and keeps Xvfb from resetting its
// state between the backend's connections.
#include <gtest/gtest.h>

#include <QTimer>
#include <QtTest/QTest>

#include "indicator/key_led.h"
#include "indicator/led_backends.h"
#include "indicator/linux_led_choice.h"
#include "indicator/qt_event_loop.h"
#include "tests/indicator/fake_event_loop.h"
#include "tests/indicator/fake_led_class.h"
#include "tests/support/x_indicator_client.h"
#include "tests/support/xvfb_server.h"

namespace tovrate::indicator {
namespace {

using testing::FakeEventLoop;
using testing::FakeLedClass;
using testing::TriggerListing;
using testing::XIndicatorClient;

class X11LedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Available()) {
      GTEST_SKIP() << server_.Problem();
    }
    client_ = std::make_unique<XIndicatorClient>(server_.Display());
    ASSERT_TRUE(client_->Connected());
  }

  bool IndicatorLit() const { return client_->Lit(); }
  // Another client (the user's Scroll Lock key, say) sets the indicator.
  void SetIndicatorElsewhere(bool lit) const { client_->Set(lit); }

  TKeyLed MakeLoadedLed(PostToEventLoop post) const {
    auto backend = ProbeX11Led(server_.Display(), std::move(post)).led;
    EXPECT_NE(backend, nullptr);
    TKeyLed led(std::move(backend));
    led.Loaded();
    return led;
  }

  tovrate::testing::XvfbServer server_{/*window_manager=*/false};
  std::unique_ptr<XIndicatorClient> client_;
};

TEST_F(X11LedTest, EachTickOfTheEventLoopFlipsTheIndicatorOnce) {
  TKeyLed led = MakeLoadedLed(QtEventLoopPoster());
  int ticks = 0;
  const auto tick = [&] {
    led.SetScrollLock(true);
    led.SetScrollLock(false);
    ++ticks;
  };
  for (int expected = 1; expected <= 4; ++expected) {
    QTimer::singleShot(0, tick);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == expected; }));
    EXPECT_EQ(IndicatorLit(), expected % 2 == 1) << "after tick " << expected;
  }
}

TEST_F(X11LedTest, OffDarkensALitIndicatorAgainstTheViewOfThisIteration) {
  FakeEventLoop loop;
  TKeyLed led = MakeLoadedLed(loop.Poster());
  SetIndicatorElsewhere(true);
  led.SetScrollLock(false);
  EXPECT_FALSE(IndicatorLit());
  loop.Iterate();

  led.SetScrollLock(false);  // takes the view: dark
  SetIndicatorElsewhere(true);
  led.SetScrollLock(false);
  EXPECT_TRUE(IndicatorLit()) << "the view is kept until the event loop runs";
  loop.Iterate();
  led.SetScrollLock(false);
  EXPECT_FALSE(IndicatorLit());
}

// Which backend MakeLinuxLed makes, told by which LED a tick lights.
struct ChoiceCase {
  const char* name;
  bool x_display;
  bool wayland;
  bool led_class;
  bool expect_x11;
  bool expect_led_class;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

class LinuxLedChoiceTest : public X11LedTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LinuxLedChoiceTest, TakesTheFirstBackendTheMachineAllows) {
  const ChoiceCase& c = GetParam();
  FakeLedClass tree;
  if (c.led_class) {
    tree.AddLed("input3::scrolllock", "0", "1", TriggerListing("kbd-scrolllock"));
  }
  FakeEventLoop loop;
  LinuxLedPlaces places;
  places.x_display = c.x_display ? server_.Display() : "";
  places.wayland = c.wayland;
  places.led_class_root = tree.Root();
  places.post = loop.Poster();
  TKeyLed led(MakeLinuxLed(places));
  led.Loaded();
  led.SetScrollLock(true);
  EXPECT_EQ(IndicatorLit(), c.expect_x11);
  if (c.led_class) {
    EXPECT_EQ(tree.Read("input3::scrolllock", "brightness"), c.expect_led_class ? "1" : "0");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, LinuxLedChoiceTest,
    ::testing::Values(ChoiceCase{"X11", true, false, true, true, false},
                      ChoiceCase{"Wayland", true, true, true, false, true},
                      ChoiceCase{"NoDisplay", false, false, true, false, true},
                      ChoiceCase{"Nothing", false, false, false, false, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrate::indicator
