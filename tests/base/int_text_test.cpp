// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/int_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace tovrate {
namespace {

// Checks the conversion between text and 32-bit integers in both directions. Parsing is tried with
// accepted and refused spellings, then through the wrapper that substitutes a default for refused
// text. Writing is checked against exact strings and by parsing its output again, so the last test
// relies on the parser the earlier ones cover.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(ParseInt32Test, AcceptsDecimalAndHexadecimalForms) {
  // Hexadecimal digits give a 32-bit pattern, not a magnitude: $FFFFFFFF has all bits set and
  // reads as -1, so a minus sign before it gives 1. Leading zeros do not count towards the size,
  // however many there are.
  const struct {
    std::string_view text;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"5", 5},
      {" 5", 5},
      {"   -5", -5},
      {"+7", 7},
      {"007", 7},
      {"012", 12},  // not octal
      {"2147483647", kMax},
      {"-2147483648", kMin},
      {"00000000000002147483647", kMax},
      {"$a", 10},
      {"x0A", 10},
      {"X0a", 10},
      {"0x0A", 10},
      {"0X0a", 10},
      {"-$A", -10},
      {"+$A", 10},
      {"$7FFFFFFF", kMax},
      {"$80000000", kMin},
      {"$FFFFFFFF", -1},
      {"$ffffffff", -1},
      {"-$FFFFFFFF", 1},
      {"-$80000000", kMin},  // the negation wraps
      {"$0000000000001", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    EXPECT_EQ(ParseInt32(c.text), std::optional<std::int32_t>(c.value));
  }
}

TEST(ParseInt32Test, RefusesEverythingElse) {
  // Spaces may lead but not trail or follow a sign. Decimal stops at the signed range, so
  // 2147483648 is refused although $80000000, the same bits, is accepted; $100000000 needs a 33rd
  // bit.
  const std::string_view cases[] = {
      "",    " ",     "-",        "+",   "--5",        "+-5",        "- 5",         "5 ",
      "\t5", "12abc", "1,5",      "1.5", "1e3",        "2147483648", "-2147483649", "9999999999",
      "0x",  "$",     "x",        "-0x", "$100000000", "$G",         "0x1 ",        "0$5",
      "$-5", "0xx5",  "\xD9\xA5",  // an Arabic-Indic digit five
  };
  for (const std::string_view text : cases) {
    SCOPED_TRACE(testing::Message() << "'" << text << "'");
    EXPECT_EQ(ParseInt32(text), std::nullopt);
  }
}

TEST(ParseInt32Test, OrDefaultGivesTheDefaultOnlyForRefusedText) {
  EXPECT_EQ(ParseInt32OrDefault("abc", 30), 30);
  EXPECT_EQ(ParseInt32OrDefault("", -1), -1);
  // A parsed zero is a valid result and must not be mistaken for a failure.
  EXPECT_EQ(ParseInt32OrDefault("0", 30), 0);
  EXPECT_EQ(ParseInt32OrDefault("-$1", 30), -1);
}

TEST(Int32ToTextTest, WritesPlainDecimalThatReadsBack) {
  EXPECT_EQ(Int32ToText(0), "0");
  EXPECT_EQ(Int32ToText(-5), "-5");
  EXPECT_EQ(Int32ToText(150), "150");
  EXPECT_EQ(Int32ToText(kMin), "-2147483648");
  EXPECT_EQ(Int32ToText(kMax), "2147483647");
  // kMin is the delicate value: its magnitude, 2147483648, does not fit in the type, so neither
  // direction can simply negate a positive number.
  for (const std::int32_t value : {kMin, -1, 0, 99, kMax}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ParseInt32(Int32ToText(value)), value);
  }
}

}  // namespace
}  // namespace tovrate
