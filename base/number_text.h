// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The two decimal text conversions behind every number the program shows
// or reads. Both use the current DecimalSeparator(); neither writes nor
// accepts thousands separators.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/calc_inputs.h"

namespace tovrate {

// Writes `value` in general format with at most 15 significant digits.
//
// Zero of either sign is "0". Any other value is first rounded to 18
// significant digits (ties to even), then cut to 15, adding one to the 15th
// digit when the 16th is 5 or more; trailing zeros are dropped. With the
// result written as 0.d1d2...dn x 10^E, fixed notation is used for
// -3 <= E <= 15 (0.0001 <= |value| < 1e15), otherwise exponent notation
// "d1[<sep>d2...dn]E[-]<|E-1|>" (never a "+"). With "," as separator:
// 5400 -> "5400", 84.375 -> "84,375", 2/3 -> "0,666666666666667",
// 0.00001 -> "1E-5", 1e15 -> "1E15", 1.5e20 -> "1,5E20".
// Infinities and NaN, which checked arithmetic never lets through, are
// written "INF", "-INF" and "NAN".
std::string NumberToText(long double value);

// Reads a number: any leading blanks (spaces only); an optional "+" or "-";
// decimal digits, optionally followed by the separator and more digits, with
// at least one digit or the separator present; optionally "E" or "e", an
// optional sign and digits (the digits may be missing; more digits after
// the exponent has reached 500 refuse the text); any trailing blanks; nothing
// else. The value is the nearest 80-bit extended number; a value beyond the
// extended range is refused, one below the normal range reads as 0, except
// that the text NumberToText writes for the smallest normal value (which
// lies just below it) and the values up to it read as that value.
// With "," as separator "12," is 12, ",5" is 0.5 and "," is 0.
// Throws EConvertError ("'<text>' is not a valid floating point value",
// the text unchanged, naming `input` where the text is one) for any other
// text.
long double TextToNumber(std::string_view text, std::optional<CalcInput> input = std::nullopt);

// TextToNumber without the error: false when the text is refused.
[[nodiscard]] bool TryTextToNumber(std::string_view text, long double& value);

// What TextToNumber makes of a text.
enum class NumberReading {
  kRead,
  kNoNumber,    // the text breaks the grammar
  kOutOfRange,  // a number of the grammar beyond the extended range, or
                // with more exponent digits than are read ("1e-5000")
};

// TryTextToNumber telling why a text is refused; `value` is set only for
// kRead.
[[nodiscard]] NumberReading ReadNumberText(std::string_view text, long double& value);

}  // namespace tovrate
