#include "cli/strict_number.h"

#include "base/decimal_separator.h"
#include "base/errors.h"
#include "base/number_text.h"

namespace tovrate::cli {

std::string StrictNumberText(std::string_view text, CalcInput input) {
  const std::string& separator = DecimalSeparatorText();
  std::string rewritten(text);
  if (separator != ".") {
    if (text.find(separator) != std::string_view::npos &&
        text.find('.') != std::string_view::npos) {
      throw EConvertError::InvalidFloat(std::string(text), input);
    }
    rewritten.clear();
    for (const char c : text) {
      if (c == '.') {
        rewritten += separator;
      } else {
        rewritten += c;
      }
    }
  }
  long double ignored = 0;
  if (!TryTextToNumber(rewritten, ignored)) {
    throw EConvertError::InvalidFloat(std::string(text), input);
  }
  return rewritten;
}

}  // namespace tovrate::cli
