// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/strict_number.h"

#include <gtest/gtest.h>

#include "base/decimal_separator.h"
#include "base/errors.h"
#include "tests/support/separator_fixture.h"

namespace tovrate::cli {
namespace {

// Sets a decimal separator per row and checks that strict number text comes back with a point
// replaced by that separator, or is refused with an EConvertError. Spaces and exponents are kept,
// while mixed or repeated separators are refused.
struct NumberCase {
  char32_t separator;
  std::string text;
  std::string rewritten;  // empty: refused
};

// Each case sets its own separator; the fixture puts "." back.
using StrictNumberText = CommaSeparatorTest;

TEST_F(StrictNumberText, PointStandsForTheSeparator) {
  const std::vector<NumberCase> cases = {
      {U',', "700", "700"},     {U',', "700.5", "700,5"},
      {U',', "700,5", "700,5"}, {U',', " 1.5e3 ", " 1,5e3 "},
      {U',', "12.", "12,"},     {U',', "1.000,5", ""},
      {U',', "1,000.5", ""},    {U',', "95.2.5", ""},
      {U',', "", ""},           {U',', "abc", ""},
      {U'.', "700.5", "700.5"}, {U'.', "700,5", ""},
      {U'٫', "700.5", "700٫5"}, {U'٫', "700٫5", "700٫5"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text + " with U+" + std::to_string(static_cast<unsigned>(c.separator)));
    SetDecimalSeparator(c.separator);
    if (c.rewritten.empty()) {
      try {
        // The cli:: is needed: unqualified, the name would clash with the fixture alias above.
        cli::StrictNumberText(c.text, CalcInput::kTargetSize);
        ADD_FAILURE() << "accepted";
      } catch (const EConvertError& error) {
        EXPECT_EQ(error.what(), "'" + c.text + "' is not a valid floating point value");
        // The error carries the input it belongs to, apart from the text, which names no option.
        EXPECT_EQ(error.Input(), CalcInput::kTargetSize);
      }
    } else {
      EXPECT_EQ(cli::StrictNumberText(c.text, CalcInput::kTargetSize), c.rewritten);
    }
  }
}

}  // namespace
}  // namespace tovrate::cli
