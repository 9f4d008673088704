// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/separator_option.h"

#include <string>

#include "base/utf8.h"
#include "cli/options.h"

namespace tovrate::cli {

namespace {

// Reads a --decimal-separator value as one code point and refuses those that the three predicates
// here count as part of a number or as set around one.
bool IsBlank(char32_t c) {
  // The range to 0x200B and 0xFEFF also take in zero-width characters, which nobody would see in a
  // number.
  return c == U' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsControl(char32_t c) {
  // 0x2028 and 0x2029 are Unicode's line and paragraph separators, refused like "\n".
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool IsNumberPart(char32_t c) {
  return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E';
}

}  // namespace

char32_t CheckedDecimalSeparator(std::string_view text) {
  const char32_t code = SingleCodePoint(text);
  // A NUL character is also 0, so it ends here and not at IsControl.
  if (code == 0) {
    throw UsageError("--decimal-separator: '" + std::string(text) + "' is not one character");
  }
  if (IsNumberPart(code) || IsBlank(code) || IsControl(code)) {
    throw UsageError("--decimal-separator: '" + std::string(text) +
                     "' cannot be the separator: digits, signs, \"e\", \"E\", blanks and "
                     "control characters are parts of or around numbers");
  }
  return code;
}

}  // namespace tovrate::cli
