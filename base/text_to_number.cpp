// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "base/decimal_separator.h"
#include "base/errors.h"
#include "base/number_text.h"

namespace tovrate {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// What the scanner found in an accepted text.
struct NumberSpan {
  std::size_t begin = 0;         // first character after the sign
  std::size_t end = 0;           // one past the last digit of the number
  std::size_t mantissa_end = 0;  // one past the digits before the exponent
  long exponent = 0;
  bool negative = false;
  bool has_digits = false;
  // The decimal position of the first significant digit, for telling an
  // overflow from an underflow: value ~ 10^magnitude.
  long magnitude = 0;
};

// Checks the grammar: kNoNumber when the text is refused, kOutOfRange when
// its exponent has more digits than are read.
NumberReading Scan(std::string_view text, std::string_view separator, NumberSpan& span) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') {
    ++i;
  }
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    span.negative = text[i] == '-';
    ++i;
  }
  span.begin = i;
  long leading_zeros = 0;
  long integer_digits = 0;
  bool seen_nonzero = false;
  for (; i < n && IsDigit(text[i]); ++i) {
    seen_nonzero = seen_nonzero || text[i] != '0';
    integer_digits += seen_nonzero ? 1 : 0;
    span.has_digits = true;
  }
  bool has_separator = false;
  if (text.substr(i, separator.size()) == separator) {
    has_separator = true;
    i += separator.size();
    for (; i < n && IsDigit(text[i]); ++i) {
      if (!seen_nonzero && text[i] == '0') {
        ++leading_zeros;
      }
      seen_nonzero = seen_nonzero || text[i] != '0';
      span.has_digits = true;
    }
  }
  if (!span.has_digits && !has_separator) {
    return NumberReading::kNoNumber;
  }
  span.end = i;
  span.mantissa_end = i;
  long exponent = 0;
  bool exponent_cut = false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    // Reading the exponent stops once it has reached 500; digits left over
    // make the number out of range below.
    for (; i < n && IsDigit(text[i]); ++i) {
      if (exponent >= 500) {
        exponent_cut = true;
        continue;
      }
      exponent = exponent * 10 + (text[i] - '0');
    }
    exponent = exponent_negative ? -exponent : exponent;
    span.end = i;
  }
  while (i < n && text[i] == ' ') {
    ++i;
  }
  if (i != n) {
    return NumberReading::kNoNumber;
  }
  if (exponent_cut) {
    return NumberReading::kOutOfRange;
  }
  span.exponent = exponent;
  span.magnitude = (integer_digits > 0 ? integer_digits : -leading_zeros) + exponent;
  return NumberReading::kRead;
}

// Powers of ten that an extended number holds exactly (5^27 < 2^64).
constexpr long double kExactPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                             1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                             1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                             1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr long kMaxExactPower = 27;

// The common case: at most 19 significant digits and a small exponent. The
// digits make an exact 64-bit integer and the power of ten is exact, so one
// multiplication or division rounds correctly. False when it doesn't apply.
bool FastPath(std::string_view text, std::string_view separator, const NumberSpan& span,
              long double& magnitude) {
  std::uint64_t digits = 0;
  int count = 0;
  long scale = 0;
  bool fraction = false;
  for (std::size_t i = span.begin; i < span.mantissa_end;) {
    if (!IsDigit(text[i])) {
      fraction = true;
      i += separator.size();
      continue;
    }
    const int digit = text[i++] - '0';
    if (digits == 0 && digit == 0) {
      scale -= fraction ? 1 : 0;
      continue;
    }
    if (count == 19) {
      return false;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(digit);
    ++count;
    scale -= fraction ? 1 : 0;
  }
  const long power = scale + span.exponent;
  if (digits == 0) {
    magnitude = 0;
  } else if (power >= 0 && power <= kMaxExactPower) {
    magnitude = static_cast<long double>(digits) * kExactPowersOfTen[power];
  } else if (power < 0 && power >= -kMaxExactPower) {
    magnitude = static_cast<long double>(digits) / kExactPowersOfTen[-power];
  } else {
    return false;
  }
  return true;
}

// The text NumberToText writes for the smallest normal extended value,
// 3.36210314311209E-4932, as 0.<digits> x 10^magnitude. Its 15 digits lie
// just below the value they stand for.
constexpr std::string_view kSmallestNormalDigits = "336210314311209";
constexpr long kSmallestNormalMagnitude = -4931;

// Whether a text that underflowed stands for at least the smallest normal
// value's text, so that this text and the sliver up to the value read as the
// value and a round trip through NumberToText keeps it.
bool ReachesSmallestNormalText(std::string_view text, const NumberSpan& span) {
  if (span.magnitude != kSmallestNormalMagnitude) {
    return span.magnitude > kSmallestNormalMagnitude;
  }
  std::size_t matched = 0;
  bool leading = true;
  for (std::size_t i = span.begin; i < span.mantissa_end; ++i) {
    if (!IsDigit(text[i]) || (leading && text[i] == '0')) {
      continue;  // the separator, or a zero ahead of the first digit
    }
    leading = false;
    if (text[i] != kSmallestNormalDigits[matched]) {
      return text[i] > kSmallestNormalDigits[matched];
    }
    if (++matched == kSmallestNormalDigits.size()) {
      return true;
    }
  }
  return false;  // fewer digits, all equal: the missing ones are zeros
}

}  // namespace

NumberReading ReadNumberText(std::string_view text, long double& value) {
  NumberSpan span;
  const std::string& separator = DecimalSeparatorText();
  if (const NumberReading scanned = Scan(text, separator, span); scanned != NumberReading::kRead) {
    return scanned;
  }
  if (!span.has_digits) {  // a lone separator
    value = span.negative ? -0.0L : 0.0L;
    return NumberReading::kRead;
  }
  long double magnitude = 0;
  if (FastPath(text, separator, span, magnitude)) {
    value = span.negative ? -magnitude : magnitude;
    return NumberReading::kRead;
  }
  std::string_view number = text.substr(span.begin, span.end - span.begin);
  std::string copy;
  if (separator != ".") {
    // from_chars reads "." only; any other separator is put in its place.
    copy.reserve(number.size() + 1);
    const std::size_t at = number.find(separator);
    copy.append(number.substr(0, at));
    if (at != std::string_view::npos) {
      copy += '.';
      copy.append(number.substr(at + separator.size()));
    }
    number = copy;
  }
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    if (span.magnitude > 0) {
      return NumberReading::kOutOfRange;  // beyond the extended range
    }
    // An underflow gives zero, except for the text of the smallest normal.
    magnitude = ReachesSmallestNormalText(text, span) ? std::numeric_limits<long double>::min() : 0;
  } else if (error != std::errc()) {
    return NumberReading::kNoNumber;
  }
  // from_chars may stop before an exponent marker without digits ("1e",
  // "1e+"), which reads as no exponent at all.
  (void)end;
  value = span.negative ? -magnitude : magnitude;
  return NumberReading::kRead;
}

bool TryTextToNumber(std::string_view text, long double& value) {
  return ReadNumberText(text, value) == NumberReading::kRead;
}

long double TextToNumber(std::string_view text, std::optional<CalcInput> input) {
  long double value;
  if (!TryTextToNumber(text, value)) {
    throw EConvertError::InvalidFloat(std::string(text), input);
  }
  return value;
}

}  // namespace tovrate
