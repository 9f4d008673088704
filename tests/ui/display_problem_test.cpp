// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What the program says when it finds no graphical session: which platform
// Qt tried, which variable was missing or which display did not answer.
#include "ui/display_problem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovrate::ui {
namespace {

using Kind = DisplayProblem::Kind;

// Checks the path from a session's settings to the message printed, as three separate steps.
// FindDisplayProblem picks the fault from the settings and a callback that stands in for asking a
// display, so no display is needed here. DisplayProblemText turns a fault into one line, in
// English or Russian, and RussianMessages chooses between the two from locale values. The
// functions get everything as arguments, so the cases do not touch the environment of the test
// run.
TEST(DisplayProblemTest, NamesTheMissingVariableOrTheDisplayThatDidNotAnswer) {
  const struct {
    const char* name;
    // As the rows use it: the platform list, the X display, the Wayland display and the session
    // type, with an empty string for one that is not set. In {"", ":5", "", "wayland"} the session
    // type alone picks Wayland, so the silent display is "wayland-0" and not ":5".
    DisplaySession session;
    bool answers;  // whether every display asked answers
    std::optional<DisplayProblem> problem;
  } cases[] = {
      {"nothing set", {"", "", "", ""}, false, DisplayProblem{Kind::kNoSession, ""}},
      {"X display silent", {"", ":5", "", ""}, false, DisplayProblem{Kind::kXSilent, ":5"}},
      // Qt tries Wayland first where it is named, then X.
      {"Wayland first", {"", ":5", "w-1", ""}, false, DisplayProblem{Kind::kWaylandSilent, "w-1"}},
      {"Wayland session, default display",
       {"", ":5", "", "wayland"},
       false,
       DisplayProblem{Kind::kWaylandSilent, "wayland-0"}},
      {"X asked for, only Wayland set",
       {"xcb", "", "w-1", ""},
       false,
       DisplayProblem{Kind::kNoXDisplay, ""}},
      {"Wayland set, no DISPLAY, both tried",
       {"", "", "w-1", ""},
       false,
       DisplayProblem{Kind::kWaylandSilent, "w-1"}},
      {"list of two",
       {"xcb;wayland", ":5", "w-1", ""},
       false,
       DisplayProblem{Kind::kXSilent, ":5"}},
      // A display that answers, or a platform without one, puts the fault
      // elsewhere: Qt's own message is the right one then.
      {"display answers", {"", ":5", "", ""}, true, std::nullopt},
      {"offscreen", {"offscreen", "", "", ""}, false, std::nullopt},
      {"offscreen in the list", {"xcb;offscreen", "", "", ""}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool answers = c.answers;
    // The callback ignores which display it is asked about, so with several silent displays the
    // expected problem shows which one is reported: for "xcb;wayland" the first in the list, ":5".
    EXPECT_EQ(
        FindDisplayProblem(c.session, [answers](bool, const std::string&) { return answers; }),
        c.problem);
  }
}

TEST(DisplayProblemTest, OneLineInTheUsersLanguage) {
  EXPECT_EQ(DisplayProblemText({Kind::kNoSession, ""}, false),
            "tovrate: the window needs a graphical session, but neither DISPLAY nor "
            "WAYLAND_DISPLAY is set\n");
  EXPECT_EQ(DisplayProblemText({Kind::kXSilent, ":5"}, false),
            "tovrate: the window needs a graphical session, but the X display \":5\" did not "
            "answer\n");
  EXPECT_EQ(DisplayProblemText({Kind::kNoSession, ""}, true),
            "tovrate: окну нужен графический сеанс, но не задана ни переменная DISPLAY, ни "
            "WAYLAND_DISPLAY\n");
  EXPECT_EQ(DisplayProblemText({Kind::kNoXDisplay, ""}, true),
            "tovrate: окну нужен графический сеанс, но не задана переменная DISPLAY\n");
  EXPECT_EQ(DisplayProblemText({Kind::kWaylandSilent, "wayland-0"}, true),
            "tovrate: окну нужен графический сеанс, но Wayland-дисплей \"wayland-0\" не "
            "отвечает\n");
  for (const Kind kind :
       {Kind::kNoSession, Kind::kNoXDisplay, Kind::kXSilent, Kind::kWaylandSilent}) {
    for (const bool russian : {false, true}) {
      const std::string text = DisplayProblemText({kind, ":5"}, russian);
      // find gives the first line end, so one in the middle of the text would come out below
      // size() - 1 and fail.
      EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
  }
}

}  // namespace
}  // namespace tovrate::ui
