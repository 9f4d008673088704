// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program's settings file under a window manager: the window opens
// where the stored left and top edges put its outer frame, through the
// screen snap, and a close through the close box stores the position and
// the inputs.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/e2e/program_fixture.h"

namespace tovrate::testing {
namespace {

// The frame's expected top-left corner, from the screen and the frame's size.
using Place = std::function<ScreenRect(const ScreenRect& screen, const ScreenRect& frame)>;

struct PlacementCase {
  const char* name;
  // The settings file before the start; nullptr for none.
  const char* stored;
  Place place;
  // Whether the file after the close has "Left" before "Top": keys already
  // in the file keep their lines, new ones are added at the section's end.
  bool left_first;
};

// Names the case in failure messages.
void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class E2eSettings : public ProgramTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(E2eSettings, OpensWhereTheStoredEdgesPutTheFrameAndStoresOnClose) {
  const PlacementCase& c = GetParam();
  if (c.stored != nullptr) {
    ASSERT_NO_FATAL_FAILURE(WriteSettings(c.stored));
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  const ScreenRect screen = User().Screen();
  ScreenRect expected;
  ScreenRect frame;
  EXPECT_TRUE(WaitUntil(
      [&] {
        frame = User().Frame();
        expected = c.place(screen, frame);
        return frame.width > 0 && frame.x == expected.x && frame.y == expected.y;
      },
      5000))
      << "frame " << frame << ", expected at +" << expected.x << "+" << expected.y;

  if (c.stored == nullptr) {
    EXPECT_EQ(ReadSettings(), "<no settings file>") << "the start wrote a settings file";
  }
  EXPECT_EQ(CloseThroughWindowManager(), 0);
  const std::string left = "Left=" + std::to_string(frame.x) + "\n";
  const std::string top = "Top=" + std::to_string(frame.y) + "\n";
  EXPECT_EQ(ReadSettings(), "[Form]\n" + (c.left_first ? left + top : top + left) +
                                "Hour=1\nMinute=30\nSecond=0\nBlink=2\nFilmSize=700\n"
                                "Remember=1\n");
}

ScreenRect At(int x, int y) {
  return {x, y, 0, 0};
}

INSTANTIATE_TEST_SUITE_P(
    , E2eSettings,
    ::testing::Values(
        // Left and top default to 1, which the snap turns into the corner.
        PlacementCase{"FirstStartWithoutAFile", nullptr,
                      [](const ScreenRect&, const ScreenRect&) { return At(0, 0); }, false},
        PlacementCase{"StoredPlace", "[Form]\nTop=205\nLeft=300\n",
                      [](const ScreenRect&, const ScreenRect&) { return At(300, 205); }, false},
        PlacementCase{"NearTheLeftEdgeSnapsFlush", "[Form]\nLeft=5\nTop=205\n",
                      [](const ScreenRect&, const ScreenRect&) { return At(0, 205); }, true},
        // The frame's far edges come within 10 px of the screen's.
        PlacementCase{"NearTheBottomRightSnapsFlush", "[Form]\nTop=590\nLeft=979\n",
                      [](const ScreenRect& screen, const ScreenRect& frame) {
                        return At(screen.width - frame.width, screen.height - frame.height);
                      },
                      false},
        // Between the client and the outer size: the client's far edges
        // would come within 10 px of the screen's, the frame's go past them
        // by more. The snap uses the frame, so nothing moves.
        PlacementCase{"FrameBottomPastTheSnapStays", "[Form]\nTop=610\nLeft=300\n",
                      [](const ScreenRect&, const ScreenRect&) { return At(300, 610); }, false},
        PlacementCase{"FrameRightPastTheSnapStays", "[Form]\nTop=205\nLeft=993\n",
                      [](const ScreenRect&, const ScreenRect&) { return At(993, 205); }, false},
        // The frame's far edges within 10 px, the client's further off.
        PlacementCase{"FrameBottomNearTheEdgeSnapsFlush", "[Form]\nTop=588\nLeft=300\n",
                      [](const ScreenRect& screen, const ScreenRect& frame) {
                        return At(300, screen.height - frame.height);
                      },
                      false},
        PlacementCase{"FrameRightNearTheEdgeSnapsFlush", "[Form]\nLeft=974\nTop=205\n",
                      [](const ScreenRect& screen, const ScreenRect& frame) {
                        return At(screen.width - frame.width, 205);
                      },
                      true}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tovrate::testing
