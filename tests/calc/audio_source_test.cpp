// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/audio_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "base/decimal_separator.h"
#include "tests/support/separator_fixture.h"

namespace tovrate {
namespace {

// Checks two sources of audio data: a scale that pairs positions 1 to 11 with bitrate texts, and
// the text of a file length in megabytes. Positions outside the scale take the text of the nearest
// end, while a text that is not on the scale gives position 0. Sizes are counted in units of
// 1048576 bytes, rounded to thousandths and written with the current decimal separator.
TEST(BitrateScaleTest, EveryPositionAndBeyondTheEnds) {
  const std::string_view texts[] = {"56",  "64",  "80",  "96",  "112", "128",
                                    "160", "192", "224", "256", "320"};
  for (int position = 1; position <= 11; ++position) {
    SCOPED_TRACE(testing::Message() << "position " << position);
    EXPECT_EQ(BitrateScaleText(position), texts[position - 1]);
  }
  EXPECT_EQ(BitrateScaleText(0), "56");
  EXPECT_EQ(BitrateScaleText(std::numeric_limits<int>::min()), "56");
  EXPECT_EQ(BitrateScaleText(12), "320");
  EXPECT_EQ(BitrateScaleText(std::numeric_limits<int>::max()), "320");
}

TEST(BitrateScaleTest, EveryTextOfTheListHasAPositionOnTheScale) {
  ASSERT_FALSE(kBitrateScaleTexts.empty());
  for (std::size_t i = 0; i < kBitrateScaleTexts.size(); ++i) {
    SCOPED_TRACE(kBitrateScaleTexts[i]);
    const int position = kBitrateScaleMin + static_cast<int>(i);
    // Needed beside the text comparison, because positions past the maximum are clamped and repeat
    // the last text instead of failing.
    EXPECT_LE(position, kBitrateScaleMax);
    EXPECT_EQ(BitrateScaleText(position), kBitrateScaleTexts[i]);
    EXPECT_EQ(BitrateScalePosition(kBitrateScaleTexts[i]), position);
  }
  EXPECT_EQ(BitrateScaleText(kBitrateScaleMax), kBitrateScaleTexts.back());
}

// Texts are matched as written, not by value, so "0128" is not found. 0 lies outside the scale and
// so cannot be mistaken for a position.
TEST(BitrateScaleTest, PositionOfAText) {
  EXPECT_EQ(BitrateScalePosition("56"), 1);
  EXPECT_EQ(BitrateScalePosition("128"), 6);
  EXPECT_EQ(BitrateScalePosition("320"), 11);
  EXPECT_EQ(BitrateScalePosition("100"), 0);
  EXPECT_EQ(BitrateScalePosition("0128"), 0);
}

using FileSizeTextTest = CommaSeparatorTest;

// 65536 bytes are 62.5 thousandths, which become 62; the same length below zero is -62.5 and
// becomes -63. In the row with the largest 64-bit length, a plain multiplication by 1000 would
// overflow 64 bits.
TEST_F(FileSizeTextTest, ThousandthsOfAMegabyteHalvesRoundedDown) {
  constexpr std::int64_t kKiB = 1024;
  constexpr std::int64_t kMiB = 1048576;
  const struct {
    std::int64_t length;
    std::string_view text;
  } cases[] = {
      {0, "0"},
      {1, "0"},
      {524, "0"},      // 0.4997 thousandths
      {525, "0,001"},  // 0.5007 thousandths
      {kMiB, "1"},
      {kMiB + kMiB / 2, "1,5"},
      {64 * kKiB, "0,062"},      // 0.0625 exactly: down
      {3 * 64 * kKiB, "0,187"},  // 0.1875 exactly: down
      {64 * kKiB + 1, "0,063"},  // just past the half: up
      {kMiB + 600, "1,001"},
      {kMiB - 1, "1"},
      {700 * kMiB, "700"},
      {std::numeric_limits<std::int32_t>::max(), "2048"},
      {-65536, "-0,063"},  // floor division: the half goes down, away from 0
      {-1, "0"},
      {std::numeric_limits<std::int32_t>::min(), "-2048"},
      // Files of 2 GiB and more keep their whole size.
      {std::int64_t{1} << 31, "2048"},
      {(std::int64_t{1} << 32) + 5, "4096"},
      {4500 * kMiB + 3 * 64 * kKiB, "4500,187"},
      {std::numeric_limits<std::int64_t>::max(), "8796093022208"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " bytes");
    EXPECT_EQ(FileSizeText(c.length), c.text);
  }
}

// 1572864 is 1.5 * 1048576. The test ends with '.' in force.
TEST(FileSizeTextSeparatorTest, UsesTheCurrentSeparator) {
  SetDecimalSeparator(U'.');
  EXPECT_EQ(FileSizeText(1572864), "1.5");
  SetDecimalSeparator(U'٫');  // Arabic decimal separator, two bytes of UTF-8
  EXPECT_EQ(FileSizeText(1572864), "1٫5");
  SetDecimalSeparator(U'.');
}

}  // namespace
}  // namespace tovrate
