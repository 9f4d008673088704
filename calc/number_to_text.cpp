#include <charconv>
#include <cmath>
#include <cstdlib>

#include "calc/decimal_separator.h"
#include "calc/number_text.h"

namespace tovrate {

namespace {

constexpr int kRoundDigits = 18;
constexpr int kShownDigits = 15;

// The value's 18 significant digits (correctly rounded, ties to even) and
// its decimal exponent: value = d1.d2...d18 x 10^exponent.
void EighteenDigits(long double value, char (&digits)[kRoundDigits], int& exponent) {
  char buffer[48];
  std::to_chars_result result;
  const double as_double = static_cast<double>(value);
  if (static_cast<long double>(as_double) == value) {
    // The double path is much faster and gives the same digits.
    result = std::to_chars(buffer, buffer + sizeof buffer, as_double, std::chars_format::scientific,
                           kRoundDigits - 1);
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                           kRoundDigits - 1);
  }
  // buffer holds "d.ddddddddddddddddde[+-]x..."
  const char* p = buffer;
  digits[0] = *p;
  p += 2;
  for (int i = 1; i < kRoundDigits; ++i) {
    digits[i] = *p++;
  }
  ++p;  // 'e'
  const bool negative = *p == '-';
  ++p;
  int magnitude = 0;
  for (; p < result.ptr; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
  }
  exponent = negative ? -magnitude : magnitude;
}

}  // namespace

std::string NumberToText(long double value) {
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-INF" : "INF";
  }
  if (value == 0) {
    return "0";
  }
  std::string out;
  if (value < 0) {
    out += '-';
    value = -value;
  }
  char digits[kRoundDigits];
  int exponent;
  EighteenDigits(value, digits, exponent);

  // Cut to 15 digits, adding one to the 15th when the 16th is 5 or more.
  int count = kShownDigits;
  if (digits[kShownDigits] >= '5') {
    int i = kShownDigits - 1;
    while (i >= 0 && digits[i] == '9') {
      digits[i--] = '0';
    }
    if (i < 0) {
      digits[0] = '1';
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (count > 1 && digits[count - 1] == '0') {
    --count;
  }

  // As 0.d1d2...dn x 10^e.
  const int e = exponent + 1;
  const std::string& separator = DecimalSeparatorText();
  if (e >= -3 && e <= 15) {
    if (e > 0) {
      for (int i = 0; i < e; ++i) {
        out += i < count ? digits[i] : '0';
      }
      if (count > e) {
        out += separator;
        out.append(digits + e, digits + count);
      }
    } else {
      out += '0';
      out += separator;
      out.append(static_cast<std::size_t>(-e), '0');
      out.append(digits, digits + count);
    }
  } else {
    out += digits[0];
    if (count > 1) {
      out += separator;
      out.append(digits + 1, digits + count);
    }
    out += 'E';
    const int shown = e - 1;
    if (shown < 0) {
      out += '-';
    }
    out += std::to_string(std::abs(shown));
  }
  return out;
}

}  // namespace tovrate
