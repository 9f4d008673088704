// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/decimal_separator.h"
#include "base/number_text.h"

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
  // Built in a buffer and copied once: the longest text is a sign, 15
  // digits, three leading zeros, a 4-byte separator and "E-4951"-like
  // exponents.
  char out[48];
  char* p = out;
  if (value < 0) {
    *p++ = '-';
    value = -value;
  }
  char digits[kRoundDigits];
  int exponent;
  EighteenDigits(value, digits, exponent);

  // Cut to 15 digits, adding one to the 15th when the 16th is 5 or more.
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
  int count = kShownDigits;
  while (count > 1 && digits[count - 1] == '0') {
    --count;
  }

  const std::string& separator = DecimalSeparatorText();
  const auto put_separator = [&] {
    for (const char c : separator) {
      *p++ = c;
    }
  };
  // As 0.d1d2...dn x 10^e.
  const int e = exponent + 1;
  if (e >= -3 && e <= 15) {
    if (e > 0) {
      for (int i = 0; i < e; ++i) {
        *p++ = i < count ? digits[i] : '0';
      }
      if (count > e) {
        put_separator();
        for (int i = e; i < count; ++i) {
          *p++ = digits[i];
        }
      }
    } else {
      *p++ = '0';
      put_separator();
      for (int i = 0; i < -e; ++i) {
        *p++ = '0';
      }
      for (int i = 0; i < count; ++i) {
        *p++ = digits[i];
      }
    }
  } else {
    *p++ = digits[0];
    if (count > 1) {
      put_separator();
      for (int i = 1; i < count; ++i) {
        *p++ = digits[i];
      }
    }
    *p++ = 'E';
    const int shown = e - 1;
    if (shown < 0) {
      *p++ = '-';
    }
    p = std::to_chars(p, out + sizeof out, std::abs(shown)).ptr;
  }
  return std::string(out, p);
}

}  // namespace tovrate
