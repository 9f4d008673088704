// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/size_option.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "base/decimal_separator.h"
#include "cli/options.h"
#include "tests/support/separator_fixture.h"

namespace tovrate::cli {
namespace {

// Checks how a size typed with a unit becomes a byte count for a plan, and how the same text is
// cut down to a plain number for the report. PlanSizeBytes accepts decimal and binary units and
// gives the bytes with a tidied text, while ReportSizeText lets through just the units that equal
// the report's own. Both refuse by throwing UsageError, and the tests compare the full message.
TEST(PlanSizeBytes, UnitsOfAThousandAndOfTwoToTheTenth) {
  struct Case {
    std::string text;
    std::int64_t bytes;
    // The number as typed, one space, then the unit, with MiB filled in for a bare number. It is
    // empty for a size in plain bytes.
    std::string named;
  };
  // Two-letter units count in thousands; the i forms and the single letters count in 1024s, so
  // 700K is 700 * 1024 = 716800 while 700KB is 700000. Fractions of a byte are dropped.
  const Case cases[] = {
      {"700", 734003200, "700 MiB"},  // a bare number is MiB, as it always was
      {"700MB", 700000000, "700 MB"},
      {"700MiB", 734003200, "700 MiB"},
      {"700M", 734003200, "700 M"},
      {"4.7GB", 4700000000, "4.7 GB"},  // not one byte less for 4.7 in binary
      {"4GiB", 4294967296, "4 GiB"},
      {"4G", 4294967296, "4 G"},
      {"1TB", 1000000000000, "1 TB"},
      {"1TiB", 1099511627776, "1 TiB"},
      {"700KB", 700000, "700 KB"},
      {"700kB", 700000, "700 kB"},
      {"700KiB", 716800, "700 KiB"},
      {"700K", 716800, "700 K"},
      {"1234567B", 1234567, ""},
      {"700 MB", 700000000, "700 MB"},
      {"1.3MiB", 1363148, "1.3 MiB"},  // 1363148.8 rounded down
      {"0.5KiB", 512, "0.5 KiB"},
      {"4.7e3MB", 4700000000, "4.7e3 MB"},
      {"1E", 1048576, "1E MiB"},  // an exponent without digits is a number
      {"8000000TiB", 8796093022208000000, "8000000 TiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SizeInBytes size = PlanSizeBytes(c.text);
    EXPECT_EQ(size.bytes, c.bytes);
    EXPECT_EQ(size.text, c.named);
  }
}

TEST(PlanSizeBytes, RefusesWhatIsNoSize) {
  const std::string units = " (B, kB, KB, MB, GB, TB, KiB, MiB, GiB, TiB, K, M, G, T)";
  // Units are case-sensitive, so 'mb' is unknown. 0.1B rounds down to no bytes and is refused like
  // zero. 9000000TB is 9.0e18 bytes and is refused although 64 signed bits could hold it, while
  // 8000000TiB above, about 8.8e18, is accepted: the limit lies between the two.
  const std::pair<std::string, std::string> cases[] = {
      {"700XB", "--size: '700XB': unknown unit 'XB'" + units},
      {"700mb", "--size: '700mb': unknown unit 'mb'" + units},
      {"8EiB", "--size: '8EiB': unknown unit 'EiB'" + units},
      {"-1MB", "--size: '-1MB' is negative"},
      {"1e30GB", "--size: '1e30GB' is too large (at most 1e15)"},
      {"9000000TB", "--size: '9000000TB' is no size of a file"},
      {"0MB", "--size: '0MB' is no size of a file"},
      {"0.1B", "--size: '0.1B' is no size of a file"},
      {"nanMB", "--size: 'nanMB' is not a number"},
      {"infGB", "--size: 'infGB' is not a number"},
      {"MB", "--size: 'MB' is not a number"},
      {" MB", "--size: ' MB' is not a number"},
      {"7.5.1MB", "--size: '7.5.1MB' is not a number"},
      {"700MB ", "--size: '700MB ' is not a number"},
      {"0x10MB", "--size: '0x10MB' is not a decimal number"},
      {"", "--size: '' is not a number"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      static_cast<void>(PlanSizeBytes(text));
      // Reached only if nothing was thrown; without it an accepted text would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

using PlanSizeWithComma = CommaSeparatorTest;

TEST_F(PlanSizeWithComma, TheNumberTakesEitherSeparator) {
  EXPECT_EQ(PlanSizeBytes("4,7GB").bytes, 4700000000);
  EXPECT_EQ(PlanSizeBytes("4.7GB").bytes, 4700000000);
  // 7.5 * 1048576 = 7864320: a bare number is still MiB when it is written with a comma.
  EXPECT_EQ(PlanSizeBytes("7,5").bytes, 7864320);
  // With both marks present it is unclear which one is the decimal separator, so the text is
  // refused rather than guessed at.
  EXPECT_THROW(static_cast<void>(PlanSizeBytes("1.000,5MB")), UsageError);
}

// The report counts MB of 2^20 bytes: M and MiB are its own, a text
// without a unit or without a number is left for it to read; another unit
// is refused.
TEST(ReportSizeText, OnlyUnitsThatAreTheReportsOwn) {
  EXPECT_EQ(ReportSizeText("700"), "700");
  EXPECT_EQ(ReportSizeText("700M"), "700");
  EXPECT_EQ(ReportSizeText("700MiB"), "700");
  // The blank before the unit goes along with it, leaving a bare number.
  EXPECT_EQ(ReportSizeText("695.5 MiB"), "695.5");
  EXPECT_EQ(ReportSizeText("abc"), "abc");
  EXPECT_EQ(ReportSizeText("700XB"), "700XB");  // for the strict reading to refuse
  EXPECT_EQ(ReportSizeText("7E"), "7E");        // a number: an exponent without digits
  // 4GiB is refused although it is a whole number of MiB: the unit is not converted, only M and
  // MiB are dropped.
  for (const char* text : {"700MB", "4GiB", "700KiB", "1B"}) {
    SCOPED_TRACE(text);
    try {
      static_cast<void>(ReportSizeText(text));
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), "--size: '" + std::string(text) +
                                  "': the report counts MB of 2^20 bytes (M or MiB); other "
                                  "units are for a plan (--container or --media)");
    }
  }
}

}  // namespace
}  // namespace tovrate::cli
