// The real program blinking the X server's "Scroll Lock" indicator, as
// another X client sees it: lit and dark on alternate ticks, and dark after
// a close through the close box.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/program_fixture.h"
#include "tests/support/x_indicator_client.h"

namespace tovrate::testing {
namespace {

using Clock = std::chrono::steady_clock;
using indicator::testing::XIndicatorClient;

using E2eIndicator = ProgramTest;

// The indicator's check box, in the window's client area.
constexpr ScreenRect kIndicatorBox{266, 232, 15, 17};

TEST_F(E2eIndicator, BlinksOnAlternateTicksAndIsDarkAfterTheClose) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings("[Form]\nBlink=1\n"));
  const XIndicatorClient reader(Server().Display());
  ASSERT_TRUE(reader.Connected());
  ASSERT_FALSE(reader.Lit());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(User().Click(kIndicatorBox.x + kIndicatorBox.width / 2,
                           kIndicatorBox.y + kIndicatorBox.height / 2));

  // Five changes from dark: lit, dark, lit, dark, lit.
  std::vector<Clock::time_point> changes;
  bool lit = false;
  WaitUntil(
      [&] {
        if (reader.Lit() != lit) {
          lit = !lit;
          changes.push_back(Clock::now());
        }
        return changes.size() == 5;
      },
      12000);
  ASSERT_EQ(changes.size(), 5u) << "the indicator changed only " << changes.size() << " times";
  ASSERT_TRUE(reader.Lit());

  // Each tick of the 1 s interval flips the indicator once, so the changes
  // come about a second apart: not two (a flip every other tick), not much
  // less (more than one flip a tick). The median keeps one late tick on a
  // busy machine from failing the test.
  std::vector<double> gaps;
  std::string seconds;
  for (std::size_t i = 1; i < changes.size(); ++i) {
    gaps.push_back(std::chrono::duration<double>(changes[i] - changes[i - 1]).count());
    seconds += " " + std::to_string(gaps.back());
  }
  std::sort(gaps.begin(), gaps.end());
  const double median = (gaps[1] + gaps[2]) / 2;
  EXPECT_GT(median, 0.6) << "seconds between changes:" << seconds;
  EXPECT_LT(median, 1.5) << "seconds between changes:" << seconds;
  EXPECT_GT(gaps.front(), 0.3) << "seconds between changes:" << seconds;

  // Closed while lit, well before the next tick.
  EXPECT_EQ(CloseThroughWindowManager(), 0);
  EXPECT_FALSE(reader.Lit());
}

}  // namespace
}  // namespace tovrate::testing
