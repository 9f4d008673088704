// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/file_check.h"

#include <gtest/gtest.h>

namespace tovrate::plan {
namespace {

TEST(FileCheck, EachFileAgainstItsDiscAndTheSumAgainstTheTarget) {
  const CheckResult result = CheckFiles({900, 1000, 1001}, 1000, 3000);
  ASSERT_EQ(result.files.size(), 3u);
  EXPECT_TRUE(result.files[0].Fits());
  EXPECT_EQ(result.files[0].LeftBytes(), 100);
  EXPECT_DOUBLE_EQ(result.files[0].LeftPercent(), 10.0);
  EXPECT_TRUE(result.files[1].Fits());  // exactly full
  EXPECT_EQ(result.files[1].LeftBytes(), 0);
  EXPECT_FALSE(result.files[2].Fits());
  EXPECT_EQ(result.files[2].LeftBytes(), -1);
  EXPECT_EQ(result.whole.size_bytes, 2901);
  EXPECT_TRUE(result.whole.Fits());
  EXPECT_FALSE(result.AllFit());
}

// Files that fit one by one can still be too much together, when the
// target is smaller than the discs.
TEST(FileCheck, TheSumCanBeOverWhenEachFits) {
  const CheckResult result = CheckFiles({800, 800}, 1000, 1500);
  EXPECT_TRUE(result.files[0].Fits());
  EXPECT_TRUE(result.files[1].Fits());
  EXPECT_FALSE(result.whole.Fits());
  EXPECT_EQ(result.whole.LeftBytes(), -100);
  EXPECT_FALSE(result.AllFit());
}

}  // namespace
}  // namespace tovrate::plan
