// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TextToNumber against a grammar of its own and the C library's reading, and
// the number -> text -> number round trip. The first byte picks the decimal
// separator; the rest is the text.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/decimal_separator.h"
#include "base/number_text.h"
#include "fuzz/fuzz_check.h"

namespace {

// The number of an accepted text in the C library's form ("d.dE-x", the
// separator as "."), or no value when the grammar refuses the text. Written
// apart from the program's own scanner, as the rule reads.
std::optional<std::string> Grammar(std::string_view text, std::string_view separator) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return std::nullopt;  // empty, or blanks only
  }
  const std::size_t last = text.find_last_not_of(' ');
  std::string_view rest = text.substr(first, last - first + 1);
  std::string number;
  if (rest.front() == '+' || rest.front() == '-') {
    number += rest.front();
    rest.remove_prefix(1);
  }
  std::size_t digits = 0;
  while (!rest.empty() && digit(rest.front())) {
    number += rest.front();
    rest.remove_prefix(1);
    ++digits;
  }
  bool separated = false;
  if (rest.starts_with(separator)) {
    separated = true;
    number += '.';
    rest.remove_prefix(separator.size());
    while (!rest.empty() && digit(rest.front())) {
      number += rest.front();
      rest.remove_prefix(1);
      ++digits;
    }
  }
  if (digits == 0 && !separated) {
    return std::nullopt;
  }
  if (digits == 0) {
    number += '0';
  }
  if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
    rest.remove_prefix(1);
    std::string exponent = "E";
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
      exponent += rest.front();
      rest.remove_prefix(1);
    }
    // Digits are read while the value read so far is below 500.
    long value = 0;
    while (!rest.empty() && digit(rest.front()) && value < 500) {
      value = value * 10 + (rest.front() - '0');
      exponent += rest.front();
      rest.remove_prefix(1);
    }
    if (exponent.back() != '+' && exponent.back() != '-' && exponent != "E") {
      number += exponent;
    }
  }
  if (!rest.empty()) {
    return std::nullopt;
  }
  return number;
}

using tovrate::fuzz::Check;

// A normal value survives NumberToText and TextToNumber to 15 digits, and
// its text reads back as a value with the same text.
void CheckRoundTrip(long double value) {
  if (!std::isfinite(value) || std::fabs(value) < LDBL_MIN) {
    return;
  }
  const std::string text = tovrate::NumberToText(value);
  long double again = 0;
  Check(tovrate::TryTextToNumber(text, again));
  Check(tovrate::NumberToText(again) == text);
  Check(std::fabs(again - value) <= std::fabs(value) * 1e-14L);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  static constexpr char32_t kSeparators[] = {U',', U'.', U'\u066B'};
  tovrate::SetDecimalSeparator(kSeparators[data[0] % 3]);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  long double value = 0;
  const bool accepted = tovrate::TryTextToNumber(text, value);
  const std::optional<std::string> number = Grammar(text, tovrate::DecimalSeparatorText());
  if (!number) {
    Check(!accepted);
    return 0;
  }
  const long double expected = std::strtold(number->c_str(), nullptr);
  if (std::isinf(expected)) {
    Check(!accepted);  // beyond the extended range
    return 0;
  }
  Check(accepted);
  if (std::fabs(expected) >= LDBL_MIN) {
    Check(value == expected);
  } else {
    // Below the normal range: 0, or the smallest normal for its own text.
    Check(value == 0 || std::fabs(value) == LDBL_MIN);
  }
  CheckRoundTrip(value);
  // Any double's digits the bytes spell, at any exponent of the extended
  // range, its smallest normal value included.
  if (text.size() >= sizeof(double) + sizeof(std::uint16_t)) {
    double raw;
    std::uint16_t exponent;
    std::memcpy(&raw, text.data(), sizeof raw);
    std::memcpy(&exponent, text.data() + sizeof raw, sizeof exponent);
    int ignored;
    const long double fraction = std::frexp(static_cast<long double>(raw), &ignored);
    CheckRoundTrip(std::ldexp(fraction, static_cast<int>(exponent % 32768) - 16381));
  }
  return 0;
}
