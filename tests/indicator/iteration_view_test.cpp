// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The view of a LED that can be read at any moment: one snapshot per
// event-loop iteration.
#include "indicator/iteration_view.h"

#include <gtest/gtest.h>

#include "tests/indicator/fake_event_loop.h"

namespace tovrate::indicator {
namespace {

using testing::FakeEventLoop;

struct RealLed {
  bool lit = false;
  int reads = 0;
  bool Read() {
    ++reads;
    return lit;
  }
};

TEST(IterationViewTest, TheSnapshotHoldsUntilTheEventLoopRunsAgain) {
  FakeEventLoop loop;
  IterationView view(loop.Poster());
  RealLed led;
  const auto read = [&led] { return led.Read(); };

  EXPECT_FALSE(view.Look(read));
  led.lit = true;  // a write of this handler lit it
  EXPECT_FALSE(view.Look(read));
  EXPECT_EQ(led.reads, 1);

  loop.Iterate();
  EXPECT_TRUE(view.Look(read));
  EXPECT_EQ(led.reads, 2);
}

TEST(IterationViewTest, WithoutAnEventLoopEveryLookReadsTheLed) {
  IterationView view(nullptr);
  RealLed led;
  const auto read = [&led] { return led.Read(); };
  EXPECT_FALSE(view.Look(read));
  led.lit = true;
  EXPECT_TRUE(view.Look(read));
}

TEST(IterationViewTest, AnExpiryThatOutlivesTheViewIsHarmless) {
  FakeEventLoop loop;
  {
    IterationView view(loop.Poster());
    view.Look([] { return true; });
  }
  loop.Iterate();
}

}  // namespace
}  // namespace tovrate::indicator
