// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The 32-bit integer rule against a reading of its own, and the round trip
// of Int32ToText through ParseInt32.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/int_text.h"
#include "fuzz/fuzz_check.h"

namespace {

// The placeholder 99 is above both bases, so one comparison refuses non-digits and digits too
// large for the base alike: 'a' is 10, good in base 16 but -1 in base 10.
int DigitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < base ? value : -1;
}

// The rule as it reads, with the value kept in 64 bits until the end.
std::optional<std::int32_t> Expected(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // Only the first marker that fits is removed, and only when something follows it. A bare "0x"
  // therefore stays decimal and is refused at its 'x'.
  for (const std::string_view marker : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(marker) && text.size() > marker.size()) {
      base = 16;
      text.remove_prefix(marker.size());
      break;
    }
  }
  // Reached by empty text, blanks only, or a sign with nothing after it.
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    // Checking after each digit keeps the value within 32 bits before the next multiplication, so
    // the 64-bit sum cannot wrap however long the text is.
    if (value > 0xFFFFFFFFu) {
      return std::nullopt;
    }
  }
  // Hex digits give a bit pattern, not a magnitude: "$FFFFFFFF" is -1, and "-$FFFFFFFF" wraps in
  // unsigned arithmetic to 1.
  if (base == 16) {
    const auto pattern = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
  }
  // The sign is applied before the range check, so "-2147483648" is accepted while "2147483648" is
  // refused.
  const std::int64_t signed_value =
      negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  if (signed_value < INT32_MIN || signed_value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(signed_value);
}

using tovrate::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(tovrate::ParseInt32(text) == Expected(text));
  if (size >= sizeof(std::int32_t)) {
    std::int32_t value;
    // Copied rather than cast, since the input need not be aligned for an int32.
    std::memcpy(&value, data, sizeof value);
    Check(tovrate::ParseInt32(tovrate::Int32ToText(value)) == value);
  }
  return 0;
}
