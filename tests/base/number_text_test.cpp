// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <random>
#include <string>

#include "base/decimal_separator.h"
#include "base/errors.h"
#include "tests/support/separator_fixture.h"

namespace tovrate {
namespace {

using NumberToTextTest = CommaSeparatorTest;

// Pins where the notation changes. Plain digits are written from 0.0001 up to 15 digits before the
// separator; 0.00001 and 1e15 get an exponent, with no plus sign and no padding. Trailing zeros
// are dropped after rounding: DBL_MIN, 2.2250738585072014E-308, has a 0 as its fifteenth digit and
// so shows only fourteen. 1517037037036907.5 has 16 digits before its point, so it is cut to
// fifteen and takes the exponent form. Negative zero loses its sign.
TEST_F(NumberToTextTest, GeneralFormat) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {5400, "5400"},
      {84.375, "84,375"},
      {-50, "-50"},
      {2.0 / 3.0, "0,666666666666667"},
      {0.1, "0,1"},
      {0.0001, "0,0001"},
      {0.00001, "1E-5"},
      {0.00009999, "9,999E-5"},
      {1e15, "1E15"},
      {999999999999999, "999999999999999"},
      {1.5e20, "1,5E20"},
      {1.5e-20, "1,5E-20"},
      {-2.5e-7, "-2,5E-7"},
      {0.0, "0"},
      {-0.0, "0"},
      {615.625, "615,625"},
      {1517037037036907.5, "1,51703703703691E15"},
      {DBL_MAX, "1,79769313486232E308"},
      {DBL_MIN, "2,2250738585072E-308"},
      {static_cast<long double>(INT64_MAX), "9,22337203685478E18"},
  };
  for (const auto& c : cases) {
    // Seventeen digits tell any two doubles apart, so a failing case can be recognised even where
    // its fifteen-digit text would look the same.
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.value);
    EXPECT_EQ(NumberToText(c.value), c.text);
  }
}

TEST_F(NumberToTextTest, RoundsToFifteenDigitsWithCarry) {
  // 16th digit 5 or more rounds the 15th up, carrying into a new digit.
  EXPECT_EQ(NumberToText(999999999999999.5), "1E15");
  EXPECT_EQ(NumberToText(0.99999999999999995), "1");
  // The digits are 123456789012345|678: the sixteenth is 6, so the fifteenth goes from 5 to 6. The
  // exponent still counts all eighteen digits, hence E17.
  EXPECT_EQ(NumberToText(123456789012345678.0L), "1,23456789012346E17");
  EXPECT_EQ(NumberToText(1.23456789012344), "1,23456789012344");
}

TEST_F(NumberToTextTest, RoundingToEighteenDigitsFirstCanRaiseTheFifteenth) {
  // Exact values ...54995..., ...74996...: straight rounding to 15 digits
  // would round down; rounding to 18 first gives ...500 and then up.
  EXPECT_EQ(NumberToText(1.415671435391754995336555111862), "1,41567143539176");
  // Here the digits after the fifteenth are 4996..., which become 500 at eighteen digits and then
  // lift ...767 to ...768.
  EXPECT_EQ(NumberToText(1.825819133507674996153014035372), "1,82581913350768");
  // The rounding works on the magnitude: 4999... becomes 500 and ...747 goes to ...748, so a
  // negative value moves away from zero.
  EXPECT_EQ(NumberToText(-1.215634469477474999266064514813), "-1,21563446947748");
}

TEST_F(NumberToTextTest, ExtendedValuesAreRoundedFromTheirOwnDigits) {
  // 2^63 - 1 is not a double; its own digits decide.
  EXPECT_EQ(NumberToText(9223372036854775807.0L), "9,22337203685478E18");
  EXPECT_EQ(NumberToText(1.0L / 3.0L), "0,333333333333333");
}

TEST(NumberToTextSeparatorTest, UsesTheCurrentSeparator) {
  // The separator is shared state that both directions of the conversion consult at the time of
  // the call, so each block sets the one it needs first. This one takes two bytes in UTF-8, which
  // a writer that puts out a single char would break.
  SetDecimalSeparator(U'٫');
  EXPECT_EQ(NumberToText(84.375), "84٫375");
  SetDecimalSeparator(U'.');
  EXPECT_EQ(NumberToText(84.375), "84.375");
  EXPECT_EQ(NumberToText(1.5e20), "1.5E20");
}

using TextToNumberTest = CommaSeparatorTest;

TEST_F(TextToNumberTest, AcceptedForms) {
  // Outer spaces, a missing digit run on either side of the comma and an exponent without digits
  // are all accepted. The limits apply to the result as well as to the exponent: "0,000001e4936"
  // is fine because it comes to 1e4930, and "1e-4999" underflows to 0. Leading zeros of an
  // exponent do not count towards its size.
  const struct {
    const char* text;
    long double value;
  } cases[] = {
      {"700", 700},     {"  700  ", 700},    {"+7", 7},
      {"-7", -7},       {"12,", 12},         {",5", 0.5},
      {",", 0},         {"-,", 0},           {"1e3", 1000},
      {"1E-3", 0.001L}, {"1e", 1},           {"1e+", 1},
      {"1,5e", 1.5},    {"007", 7},          {"1e0000000001", 10},
      {"95,25", 95.25}, {"0,1", 0.1L},       {"1e400", 1e400L},
      {"1e-4999", 0},   {"9e4931", 9e4931L}, {"0,000001e4936", 1e4930L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    // A value that no case expects, so a reader that returns true without storing a result fails
    // even where the answer is 0.
    long double value = -12345;
    EXPECT_TRUE(TryTextToNumber(c.text, value));
    // The comparison is exact, so expected values with no finite binary form need the L suffix:
    // 0.1 as a double differs from 0.1L.
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(TextToNumberTest, RefusedForms) {
  // Only spaces may surround a number, not tabs, and none may stand inside it. With the comma in
  // force the point is refused too.
  const char* const cases[] = {
      "",         "   ",     "1.5",  "1 000", "1,2,3", "e3",  "+",      "-",
      "1\t",      "\t1",     "0x10", "- 5",   "1 e3",  "abc", "1e5000", "1e4999",
      "1,2e4932", "1e-5000", "1ee3", "1e3,5", "inf",   "nan", "++1",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(testing::Message() << "'" << text << "'");
    long double value;
    EXPECT_FALSE(TryTextToNumber(text, value));
  }
}

// A number too large for the reader is told from a text that is none.
TEST_F(TextToNumberTest, RefusalsTellWhy) {
  // The form is judged before the size: "1e5000x" is no number although its exponent is too large.
  // An exponent of 5000 in either direction is out of range whatever the digits before it, so
  // "0e5000" is refused while "1e-4999" reads as 0.
  const struct {
    const char* text;
    NumberReading reading;
  } cases[] = {
      {"1e4999", NumberReading::kOutOfRange}, {"-1,2e4932", NumberReading::kOutOfRange},
      {"1e5000", NumberReading::kOutOfRange}, {"1e-5000", NumberReading::kOutOfRange},
      {"0e5000", NumberReading::kOutOfRange}, {"1e5000x", NumberReading::kNoNumber},
      {"1e499x", NumberReading::kNoNumber},   {"abc", NumberReading::kNoNumber},
      {"1.5", NumberReading::kNoNumber},      {"1e4931", NumberReading::kRead},
      {"1e-4999", NumberReading::kRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    long double value = 0;
    EXPECT_EQ(ReadNumberText(c.text, value), c.reading);
  }
}

TEST_F(TextToNumberTest, RefusalRaisesConvertErrorWithTheWholeText) {
  // The message must quote the text with its outer spaces, although the reader skips them. Without
  // a second argument the error names no input.
  try {
    TextToNumber(" 1.5 ");
    FAIL() << "no error";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "' 1.5 ' is not a valid floating point value");
    EXPECT_EQ(error.Input(), std::nullopt);
  }
  try {
    TextToNumber("", CalcInput::kAudioSize);
    FAIL() << "no error";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'' is not a valid floating point value");
    EXPECT_EQ(error.Input(), CalcInput::kAudioSize);
  }
}

TEST(TextToNumberSeparatorTest, MultiByteSeparator) {
  SetDecimalSeparator(U'٫');
  EXPECT_EQ(TextToNumber("1٫5"), 1.5L);
  EXPECT_EQ(TextToNumber("٫25"), 0.25L);
  long double value;
  EXPECT_FALSE(TryTextToNumber("1.5", value));
  EXPECT_FALSE(TryTextToNumber("1,5", value));
  SetDecimalSeparator(U'.');
  EXPECT_EQ(TextToNumber("1.5"), 1.5L);
  EXPECT_FALSE(TryTextToNumber("1,5", value));
}

TEST(TextToNumberRoundingTest, AgreesWithCorrectlyRoundedParsing) {
  // Texts of 1 to 22 digits with exponents around the exact powers of ten,
  // against the standard library's correctly rounded reading.
  std::mt19937_64 random(7);
  for (int n = 0; n < 5000; ++n) {
    std::string digits;
    const int count = 1 + static_cast<int>(random() % 22);
    for (int i = 0; i < count; ++i) {
      digits += static_cast<char>('0' + random() % 10);
    }
    const int point = static_cast<int>(random() % (count + 1));
    const int exponent = static_cast<int>(random() % 80) - 40;
    // The point may come first or last, as in ".123e5" or "123.e5". std::from_chars knows no other
    // separator, and TextToNumber reads these texts only while the point is the one in force.
    const std::string text =
        digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent);
    long double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    EXPECT_EQ(TextToNumber(text), expected) << text;
  }
}

TEST_F(TextToNumberTest, RoundTripsThroughNumberToText) {
  // Each text is already in the form NumberToText writes, with at most fifteen digits; a text such
  // as "007" would not come back unchanged.
  for (const char* text : {"84,375", "0,666666666666667", "1E-5", "1,5E20", "-13412,4609375"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(NumberToText(TextToNumber(text)), text);
  }
}

TEST_F(TextToNumberTest, TheSmallestNormalValueSurvivesItsText) {
  constexpr long double kMin = LDBL_MIN;
  const struct {
    const char* text;
    long double value;
  } cases[] = {
      // What NumberToText writes for it: 15 digits, just below the value.
      {"3,36210314311209E-4932", kMin},
      {"-3,36210314311209E-4932", -kMin},
      {"0,00336210314311209E-4929", kMin},
      {"3,362103143112093E-4932", kMin},
      {"3,3621031431120935063E-4932", kMin},
      // Below the smallest normal's text: an underflow, 0.
      {"3,36210314311208E-4932", 0},
      {"3,3621031431120899E-4932", 0},
      {"3,3621031431120E-4932", 0},
      {"1E-4932", 0},
      {"1E-4940", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    EXPECT_EQ(TextToNumber(c.text), c.value);
  }
  // Texts are compared here, not values, because fifteen digits cannot keep neighbours apart: the
  // value just above kMin shares its text and reads back as kMin.
  for (const long double value : {kMin, -kMin, std::nextafter(kMin, 1.0L), 2 * kMin}) {
    SCOPED_TRACE(testing::Message() << std::setprecision(21) << value);
    const std::string text = NumberToText(value);
    EXPECT_NE(TextToNumber(text), 0);
    EXPECT_EQ(NumberToText(TextToNumber(text)), text);
  }
  EXPECT_EQ(TextToNumber(NumberToText(kMin)), kMin);
}

}  // namespace
}  // namespace tovrate
