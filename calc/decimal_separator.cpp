#include "calc/decimal_separator.h"

#include <locale>

#include "calc/utf8.h"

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
    if (point > 0 && static_cast<unsigned long>(point) <= 0x10FFFF) {
      return static_cast<char32_t>(point);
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
