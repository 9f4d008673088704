// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/frame_rate.h"

#include <gtest/gtest.h>

namespace tovrate::plan {
namespace {

// Parsing must turn a frame rate's text into an unreduced ratio of frames to seconds or refuse it
// whole, and counting must round seconds times that ratio up to whole frames.
TEST(FrameRate, ReadsWholeDecimalAndFractionalRates) {
  struct Row {
    const char* text;
    std::int64_t frames;
    std::int64_t seconds;
  };
  for (const Row& row :
       {Row{"25", 25, 1}, Row{"23.976", 23976, 1000}, Row{"30000/1001", 30000, 1001},
        Row{"0.5", 5, 10}, Row{".5", 5, 10}, Row{"1000", 1000, 1}}) {
    SCOPED_TRACE(row.text);
    const auto rate = ParseFrameRate(row.text);
    ASSERT_TRUE(rate.has_value());
    // The two fields are compared, not their quotient, so "23.976" has to stay 23976 over 1000;
    // the equal ratio 2997 over 125 would fail.
    EXPECT_EQ(rate->frames, row.frames);
    EXPECT_EQ(rate->seconds, row.seconds);
  }
}

TEST(FrameRate, RefusesWhatIsNoRate) {
  for (const char* text : {"", "0", "0/1", "25/0", "-25", "+25", "25.", "2,5", "25 ", " 25",
                           "1/2/3", "25fps", "1001", "1e2", "23.9760000001", "/1001", "30000/"}) {
    EXPECT_FALSE(ParseFrameRate(text).has_value()) << text;
  }
}

TEST(FrameRate, CountsTheLastPartFrame) {
  EXPECT_EQ(FrameCount(60, {25, 1}), 1500);
  // 60.01 seconds hold 1500.25 frames, and the quarter frame counts as one more.
  EXPECT_EQ(FrameCount(60.01, {25, 1}), 1501);
  EXPECT_EQ(FrameCount(5400, {30000, 1001}), 161839);  // 161838.16...
  EXPECT_EQ(FrameCount(5400, {23976, 1000}), 129471);  // 129470.4
}

}  // namespace
}  // namespace tovrate::plan
