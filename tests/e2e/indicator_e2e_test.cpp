// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program blinking the X server's "Scroll Lock" indicator, as
// another X client sees it: lit and dark on alternate ticks, and dark after
// a close through the close box.
#include <gtest/gtest.h>

#include "tests/e2e/program_fixture.h"
#include "tests/support/x_indicator_client.h"

namespace tovrate::testing {
namespace {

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

  // Five changes from dark, each waited for: lit, dark, lit, dark, lit. How
  // long a tick takes is the window tests' to check; here each state only
  // has to come, so a busy machine slows the test down without failing it.
  bool lit = false;
  for (int change = 1; change <= 5; ++change) {
    lit = !lit;
    ASSERT_TRUE(WaitUntil([&] { return reader.Lit() == lit; }, 20000))
        << "change " << change << ": the indicator did not turn " << (lit ? "lit" : "dark");
  }

  // Closed while lit: the close puts the indicator out.
  EXPECT_EQ(CloseThroughWindowManager(), 0);
  EXPECT_FALSE(reader.Lit());
}

}  // namespace
}  // namespace tovrate::testing
