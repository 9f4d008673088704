#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/number_text.h"

namespace tovrate {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// What the scanner found in an accepted text.
struct NumberSpan {
  std::size_t begin = 0;  // first character after the sign
  std::size_t end = 0;    // one past the last digit of the number
  bool negative = false;
  bool has_digits = false;
  // The decimal position of the first significant digit, for telling an
  // overflow from an underflow: value ~ 10^magnitude.
  long magnitude = 0;
};

// Checks the grammar; false when the text is refused.
bool Scan(std::string_view text, std::string_view separator, NumberSpan& span) {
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
    return false;
  }
  span.end = i;
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    // Reading the exponent stops once it has reached 500; digits left over
    // then make the text refused below.
    while (i < n && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    exponent = exponent_negative ? -exponent : exponent;
    span.end = i;
  }
  while (i < n && text[i] == ' ') {
    ++i;
  }
  if (i != n) {
    return false;
  }
  span.magnitude = (integer_digits > 0 ? integer_digits : -leading_zeros) + exponent;
  return true;
}

}  // namespace

bool TryTextToNumber(std::string_view text, long double& value) {
  NumberSpan span;
  const std::string& separator = DecimalSeparatorText();
  if (!Scan(text, separator, span)) {
    return false;
  }
  if (!span.has_digits) {  // a lone separator
    value = span.negative ? -0.0L : 0.0L;
    return true;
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
  long double magnitude = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    if (span.magnitude > 0) {
      return false;  // beyond the extended range
    }
    magnitude = 0;  // an underflow gives zero
  } else if (error != std::errc()) {
    return false;
  }
  // from_chars may stop before an exponent marker without digits ("1e",
  // "1e+"), which reads as no exponent at all.
  (void)end;
  value = span.negative ? -magnitude : magnitude;
  return true;
}

long double TextToNumber(std::string_view text) {
  long double value;
  if (!TryTextToNumber(text, value)) {
    throw EConvertError::InvalidFloat(std::string(text));
  }
  return value;
}

}  // namespace tovrate
