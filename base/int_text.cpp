// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/int_text.h"

#include <charconv>

namespace tovrate {

namespace {

constexpr std::uint64_t kMaxMagnitude = 0x80000000u;  // |-2147483648|
constexpr std::uint64_t kMaxHexPattern = 0xFFFFFFFFu;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// The length of the hexadecimal marker at the start of `digits`, 0 if none.
// A lone "0" followed by something other than "x" is a decimal number.
std::size_t HexMarkerLength(std::string_view digits) {
  if (digits.starts_with('$') || digits.starts_with('x') || digits.starts_with('X')) {
    return 1;
  }
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    return 2;
  }
  return 0;
}

// The 32-bit pattern of one or more hexadecimal digits filling all of `digits`.
std::optional<std::uint32_t> ParseHexPattern(std::string_view digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > kMaxHexPattern) {
      return std::nullopt;
    }
  }
  return static_cast<std::uint32_t>(value);
}

// The magnitude of one or more decimal digits filling all of `digits`,
// refused once it passes |-2147483648| (the sign decides the final range).
std::optional<std::uint64_t> ParseDecimalMagnitude(std::string_view digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > kMaxMagnitude) {
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) {
    return std::nullopt;
  }
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  const std::string_view rest = text.substr(pos);

  if (const std::size_t marker = HexMarkerLength(rest); marker > 0) {
    const auto pattern = ParseHexPattern(rest.substr(marker));
    if (!pattern) {
      return std::nullopt;
    }
    // Unsigned negation wraps modulo 2^32, so "-$80000000" stays -2147483648.
    const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
    return static_cast<std::int32_t>(bits);
  }

  const auto magnitude = ParseDecimalMagnitude(rest);
  if (!magnitude || (!negative && *magnitude == kMaxMagnitude)) {
    return std::nullopt;
  }
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t ParseInt32OrDefault(std::string_view text, std::int32_t default_value) {
  return ParseInt32(text).value_or(default_value);
}

std::string Int32ToText(std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tovrate
