// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Linux LED choice as a table over the session's facts, which facts it
// asks for, and why it takes none; and that reason carried out of
// MakeLinuxLed on a fake LED class.
#include "indicator/linux_led_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "indicator/key_led.h"
#include "tests/indicator/fake_led_class.h"
#include "tests/support/as_nobody.h"

namespace tovrate::indicator {
namespace {

using testing::FakeLedClass;
using testing::TriggerListing;

// What the LED class offers this process.
enum class Access { kLedClass, kLogind, kNeither, kNoLed };

struct ChoiceCase {
  const char* name;
  bool wayland;
  XServerLed x_server;
  Access access;
  LinuxLed expected;
  // For kNone.
  DarkLedReason why_none = DarkLedReason::kNoLed;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

class LinuxLedChoiceTableTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LinuxLedChoiceTableTest, TakesTheFirstBackendThatReachesTheKeyboardOrSaysWhyNone) {
  const ChoiceCase& c = GetParam();
  std::string asked;
  LinuxSessionFacts facts;
  facts.wayland = c.wayland;
  facts.x_server = [&] {
    asked += "x ";
    return c.x_server;
  };
  facts.led_class_present = [&] {
    asked += "present ";
    return c.access != Access::kNoLed;
  };
  facts.led_class_writable = [&] {
    asked += "class ";
    return c.access == Access::kLedClass;
  };
  facts.through_logind = [&] {
    asked += "logind ";
    return c.access == Access::kLogind;
  };
  const LinuxLedChoice choice = ChooseLinuxLed(facts);
  EXPECT_EQ(choice.led, c.expected);
  if (c.expected == LinuxLed::kNone) {
    EXPECT_EQ(choice.why_none, c.why_none);
  }

  // Each fact is asked once, and only while no backend is found; without a
  // Scroll Lock LED the class is not asked further.
  std::string expected_asked = c.wayland ? "" : "x ";
  if (c.expected != LinuxLed::kX11) {
    expected_asked += "present ";
    if (c.access != Access::kNoLed) {
      expected_asked += "class ";
      if (c.expected != LinuxLed::kLedClass) {
        expected_asked += "logind ";
      }
    }
  }
  EXPECT_EQ(asked, expected_asked);
}

constexpr XServerLed kIndicator = XServerLed::kIndicator;
constexpr XServerLed kXwayland = XServerLed::kXwayland;
constexpr XServerLed kNoX = XServerLed::kNone;
constexpr DarkLedReason kNoLed = DarkLedReason::kNoLed;
constexpr DarkLedReason kNotWritable = DarkLedReason::kNotWritable;
constexpr DarkLedReason kWaylandWithoutLogind = DarkLedReason::kWaylandWithoutLogind;

INSTANTIATE_TEST_SUITE_P(
    Sessions, LinuxLedChoiceTableTest,
    ::testing::Values(
        ChoiceCase{"X11_LedClass", false, kIndicator, Access::kLedClass, LinuxLed::kX11},
        ChoiceCase{"X11_Logind", false, kIndicator, Access::kLogind, LinuxLed::kX11},
        ChoiceCase{"X11_Neither", false, kIndicator, Access::kNeither, LinuxLed::kX11},
        ChoiceCase{"X11_NoLed", false, kIndicator, Access::kNoLed, LinuxLed::kX11},
        // Xwayland with WAYLAND_DISPLAY unset: its extension tells.
        ChoiceCase{"Xwayland_LedClass", false, kXwayland, Access::kLedClass, LinuxLed::kLedClass},
        ChoiceCase{"Xwayland_Logind", false, kXwayland, Access::kLogind, LinuxLed::kLogind},
        ChoiceCase{"Xwayland_Neither", false, kXwayland, Access::kNeither, LinuxLed::kNone,
                   kWaylandWithoutLogind},
        ChoiceCase{"Xwayland_NoLed", false, kXwayland, Access::kNoLed, LinuxLed::kNone, kNoLed},
        // WAYLAND_DISPLAY set: the X server, whatever it says, is not asked.
        ChoiceCase{"Wayland_LedClass", true, kIndicator, Access::kLedClass, LinuxLed::kLedClass},
        ChoiceCase{"Wayland_Logind", true, kIndicator, Access::kLogind, LinuxLed::kLogind},
        ChoiceCase{"Wayland_Neither", true, kIndicator, Access::kNeither, LinuxLed::kNone,
                   kWaylandWithoutLogind},
        ChoiceCase{"Wayland_NoLed", true, kIndicator, Access::kNoLed, LinuxLed::kNone, kNoLed},
        ChoiceCase{"NoDisplay_LedClass", false, kNoX, Access::kLedClass, LinuxLed::kLedClass},
        ChoiceCase{"NoDisplay_Logind", false, kNoX, Access::kLogind, LinuxLed::kLogind},
        ChoiceCase{"NoDisplay_Neither", false, kNoX, Access::kNeither, LinuxLed::kNone,
                   kNotWritable},
        ChoiceCase{"NoDisplay_NoLed", false, kNoX, Access::kNoLed, LinuxLed::kNone, kNoLed}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The reason MakeLinuxLed's backend gives, asked through the component as
// the window asks it. logind is asked on a bus that is not there.
std::optional<DarkLedReason> WhyDark(const std::string& root, bool wayland) {
  LinuxLedPlaces places;
  places.wayland = wayland;
  places.led_class_root = root;
  places.logind.bus_address = "unix:path=" + root + "/no-such-bus";
  TKeyLed led(MakeLinuxLed(places));
  led.Loaded();
  return led.WhyDark();
}

TEST(MakeLinuxLedTest, TellsWhyNoBackendReachesTheKeyboard) {
  FakeLedClass tree;
  EXPECT_EQ(WhyDark(tree.Root(), false), kNoLed) << "a class without a Scroll Lock LED";
  tree.AddLed("input3::capslock", "0", "1", TriggerListing("kbd-capslock"));
  EXPECT_EQ(WhyDark(tree.Root(), true), kNoLed);

  tree.AddLed("input3::scrolllock", "0", "1", TriggerListing("kbd-scrolllock"));
  EXPECT_EQ(WhyDark(tree.Root(), false), std::nullopt) << "its owner writes the LED";

  // The class may be read by everyone, its LED written by no one but root.
  namespace fs = std::filesystem;
  fs::permissions(tree.Root(), fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  fs::permissions(tree.Path("input3::scrolllock", "brightness"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const bool wayland : {false, true}) {
    SCOPED_TRACE(wayland ? "Wayland" : "no Wayland");
    const auto reason = RunAsNobody([&] {
      const std::optional<DarkLedReason> why = WhyDark(tree.Root(), wayland);
      return why ? static_cast<int>(*why) : 100;
    });
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, static_cast<int>(wayland ? kWaylandWithoutLogind : kNotWritable));
  }
}

}  // namespace
}  // namespace tovrate::indicator
