// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/decimal_separator.h"

#include <cstdint>
#include <locale>

#include "base/utf8.h"

namespace tovrate {

namespace {

struct Separator {
  char32_t code = U'.';
  std::string text = ".";
};

Separator& Current() {
  static Separator separator;
  return separator;
}

}  // namespace

char32_t DecimalSeparator() {
  return Current().code;
}

const std::string& DecimalSeparatorText() {
  return Current().text;
}

void SetDecimalSeparator(char32_t separator) {
  if (separator == 0 || separator > 0x10FFFF || (separator >= 0xD800 && separator <= 0xDFFF)) {
    separator = U'.';
  }
  Current() = Separator{separator, EncodeUtf8(separator)};
}

char32_t LocaleDecimalSeparator() {
  try {
    // Only the numeric category matters; the rest of the user's locale may be
    // broken without affecting the separator.
    const std::locale user(std::locale::classic(), std::locale(""), std::locale::numeric);
    const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(user).decimal_point();
    // wchar_t is 16 bits on Windows, 32 on Linux; a lone UTF-16 surrogate
    // is no character and SetDecimalSeparator takes it as ".".
    const auto code = static_cast<std::uint32_t>(point);
    if (code > 0 && code <= 0x10FFFF) {
      return static_cast<char32_t>(code);
    }
  } catch (const std::runtime_error&) {
    // An unknown locale name in the environment: fall back to ".".
  }
  return U'.';
}

void UseLocaleDecimalSeparator() {
  SetDecimalSeparator(LocaleDecimalSeparator());
}

}  // namespace tovrate
