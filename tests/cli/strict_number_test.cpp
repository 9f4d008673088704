// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/strict_number.h"

#include <gtest/gtest.h>

#include "base/decimal_separator.h"
#include "base/errors.h"
#include "tests/support/separator_fixture.h"

namespace tovrate::cli {
namespace {

// Checks the strict reading of a number under three decimal separators: the text either comes back
// with its point replaced by the current separator, or is refused with a message. The separator is
// shared state outside the function, so each case sets it before the call, and a single loop
// handles both outcomes, choosing by whether `rewritten` is empty.
struct NumberCase {
  char32_t separator;
  std::string text;
  std::string rewritten;  // empty: refused with `why`
  std::string why = "";
};

// Each case sets its own separator; the fixture puts "." back.
using StrictNumberText = CommaSeparatorTest;

TEST_F(StrictNumberText, PointStandsForTheSeparator) {
  // Only the separator is exchanged; blanks and exponent stay, as in " 1.5e3 " to " 1,5e3 ". The
  // limit itself, 1e15, is accepted.
  const std::vector<NumberCase> cases = {
      {U',', "700", "700"},
      {U',', "700.5", "700,5"},
      {U',', "700,5", "700,5"},
      {U',', " 1.5e3 ", " 1,5e3 "},
      {U',', "12.", "12,"},
      {U',', "1.000,5", "", "has both '.' and ','"},
      {U',', "1,000.5", "", "has both '.' and ','"},
      {U',', "95.2.5", "", "is not a number"},
      {U',', "", "", "is not a number"},
      {U',', "abc", "", "is not a number"},
      {U'.', "700.5", "700.5"},
      {U'.', "700,5", "", "has ',' but the decimal separator is '.'"},
      {U'.', "1,000.5", "", "is not a number"},
      {U'٫', "700.5", "700٫5"},
      {U'٫', "700٫5", "700٫5"},
      {U'٫', "7,5", "", "has ',' but the decimal separator is '٫'"},
      {U'.', "1e15", "1e15"},
      {U'.', "-0", "-0"},
      {U'.', "1e15000", "", "is too large (at most 1e15)"},
      {U'.', "-1", "", "is negative"},
      {U'.', " +INF ", "", "is not a finite number"},
      {U'.', "-0X1F", "", "is not a decimal number"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text + " with U+" + std::to_string(static_cast<unsigned>(c.separator)));
    SetDecimalSeparator(c.separator);
    if (c.rewritten.empty()) {
      try {
        // The cli:: is needed: inside the test, the bare name means the fixture alias declared
        // above, not the function.
        cli::StrictNumberText(c.text, CalcInput::kTargetSize);
        ADD_FAILURE() << "accepted";
      } catch (const UsageError& error) {
        // The message quotes the text as it was typed, blanks included, not the rewritten form.
        EXPECT_EQ(error.what(), "--size: '" + c.text + "' " + c.why);
      }
    } else {
      EXPECT_EQ(cli::StrictNumberText(c.text, CalcInput::kTargetSize), c.rewritten);
    }
  }
}

}  // namespace
}  // namespace tovrate::cli
