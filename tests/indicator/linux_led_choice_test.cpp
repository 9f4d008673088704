// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Linux LED choice as a table over the session's facts, and which facts
// it asks for.
#include "indicator/linux_led_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrate::indicator {
namespace {

enum class Access { kLedClass, kLogind, kNeither };

struct ChoiceCase {
  const char* name;
  bool wayland;
  XServerLed x_server;
  Access access;
  LinuxLed expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

class LinuxLedChoiceTableTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LinuxLedChoiceTableTest, TakesTheFirstBackendThatReachesTheKeyboard) {
  const ChoiceCase& c = GetParam();
  std::string asked;
  LinuxSessionFacts facts;
  facts.wayland = c.wayland;
  facts.x_server = [&] {
    asked += "x ";
    return c.x_server;
  };
  facts.led_class_writable = [&] {
    asked += "class ";
    return c.access == Access::kLedClass;
  };
  facts.through_logind = [&] {
    asked += "logind ";
    return c.access == Access::kLogind;
  };
  EXPECT_EQ(ChooseLinuxLed(facts), c.expected);

  // Each fact is asked once, and only while no backend is found.
  std::string expected_asked = c.wayland ? "" : "x ";
  if (c.expected != LinuxLed::kX11) {
    expected_asked += "class ";
    if (c.expected != LinuxLed::kLedClass) {
      expected_asked += "logind ";
    }
  }
  EXPECT_EQ(asked, expected_asked);
}

constexpr XServerLed kIndicator = XServerLed::kIndicator;
constexpr XServerLed kXwayland = XServerLed::kXwayland;
constexpr XServerLed kNoX = XServerLed::kNone;

INSTANTIATE_TEST_SUITE_P(
    Sessions, LinuxLedChoiceTableTest,
    ::testing::Values(
        ChoiceCase{"X11_LedClass", false, kIndicator, Access::kLedClass, LinuxLed::kX11},
        ChoiceCase{"X11_Logind", false, kIndicator, Access::kLogind, LinuxLed::kX11},
        ChoiceCase{"X11_Neither", false, kIndicator, Access::kNeither, LinuxLed::kX11},
        // Xwayland with WAYLAND_DISPLAY unset: its extension tells.
        ChoiceCase{"Xwayland_LedClass", false, kXwayland, Access::kLedClass, LinuxLed::kLedClass},
        ChoiceCase{"Xwayland_Logind", false, kXwayland, Access::kLogind, LinuxLed::kLogind},
        ChoiceCase{"Xwayland_Neither", false, kXwayland, Access::kNeither, LinuxLed::kNone},
        // WAYLAND_DISPLAY set: the X server, whatever it says, is not asked.
        ChoiceCase{"Wayland_LedClass", true, kIndicator, Access::kLedClass, LinuxLed::kLedClass},
        ChoiceCase{"Wayland_Logind", true, kIndicator, Access::kLogind, LinuxLed::kLogind},
        ChoiceCase{"Wayland_Neither", true, kIndicator, Access::kNeither, LinuxLed::kNone},
        ChoiceCase{"NoDisplay_LedClass", false, kNoX, Access::kLedClass, LinuxLed::kLedClass},
        ChoiceCase{"NoDisplay_Logind", false, kNoX, Access::kLogind, LinuxLed::kLogind},
        ChoiceCase{"NoDisplay_Neither", false, kNoX, Access::kNeither, LinuxLed::kNone}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrate::indicator
