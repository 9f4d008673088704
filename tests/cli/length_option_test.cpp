// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/length_option.h"

#include <gtest/gtest.h>

#include "cli/options.h"

namespace tovrate::cli {
namespace {

// Checks the two readings of a length. The strict one turns H:M:S, M:S or plain seconds into whole
// seconds, rounding a fraction up, and throws a usage error with a complete message for anything
// else; the other only cuts the text at its two colons and leaves the fields unread. The strict
// tables meet at the limits: just above zero, at 60 in a lower field and at 2147483647 seconds.
TEST(StrictLengthSeconds, AcceptedLengths) {
  // The first field may exceed 59, as 90:00 does. The largest H:M:S is 596523 * 3600 + 14 * 60 + 7
  // = 2147483647.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"1:30:00", 5400},
      {"01:30:00", 5400},
      {"90:00", 5400},
      {"5400", 5400},
      {"100:00:00", 360000},
      {"0:0:1", 1},
      {"1:30:00.040000", 5401},  // ffprobe -sexagesimal
      {"5400.040000", 5401},     // ffprobe's default
      {"5400.000000", 5400},
      {"0.000001", 1},
      {"0:59.5", 60},
      {"596523:14:07", 2147483647},
      {"2147483647", 2147483647},
      {"00000000000000000005", 5},
  };
  for (const auto& [text, seconds] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StrictLengthSeconds(text), seconds);
  }
}

TEST(StrictLengthSeconds, RefusedLengthsNameTheOptionAndTheText) {
  // A fraction is allowed only in the last field, so "1.5:00" fails on its first. "2147483647.5"
  // is refused because rounding up would pass the limit by one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1:abc:00", "--length: 'abc' is not a whole number"},
      {"", "--length: '' is not a whole number"},
      {"1:30:", "--length: '' is not a whole number"},
      {" 5400", "--length: ' 5400' is not a whole number"},
      {"+5", "--length: '+5' is not a whole number"},
      {"1,5", "--length: '1,5' is not a whole number"},
      {"0x10", "--length: '0x10' is not a whole number"},
      {"1.5:00", "--length: '1.5' is not a whole number"},
      {".5", "--length: '.5' is not a number of seconds"},
      {"5.", "--length: '5.' is not a number of seconds"},
      {"5.0.1", "--length: '5.0.1' is not a number of seconds"},
      {"1:60:00", "--length: '1:60:00': minutes must be below 60"},
      {"1:00:60", "--length: '1:00:60': seconds must be below 60"},
      {"90:60", "--length: '90:60': seconds must be below 60"},
      {"1:2:3:4", "--length: '1:2:3:4' is not H:M:S, M:S or seconds"},
      {"0", "--length: '0' is zero; the length must be at least 1 second"},
      {"0:00:00.000", "--length: '0:00:00.000' is zero; the length must be at least 1 second"},
      {"2147483647.5", "--length: '2147483647.5' is longer than 2147483647 seconds"},
      {"596523:14:08", "--length: '596523:14:08' is longer than 2147483647 seconds"},
      {"99999999999999999999:00:00",
       "--length: '99999999999999999999:00:00' is longer than 2147483647 seconds"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      StrictLengthSeconds(text);
      // Reached only when nothing was thrown; it records the failure and lets the loop go on to
      // the next text.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(SplitWindowLength, KeepsTheFieldTextsAsTheyAre) {
  // Two colons always make three fields, so the text after the last one is kept as an empty field.
  // M:S and plain seconds, which the strict reading takes, are refused below.
  const WindowLength fields = SplitWindowLength(" 1:$A:");
  EXPECT_EQ(fields.hours, " 1");
  EXPECT_EQ(fields.minutes, "$A");
  EXPECT_EQ(fields.seconds, "");
  EXPECT_THROW(SplitWindowLength("1:30"), UsageError);
  EXPECT_THROW(SplitWindowLength("5400"), UsageError);
  EXPECT_THROW(SplitWindowLength("1:2:3:4"), UsageError);
}

}  // namespace
}  // namespace tovrate::cli
