// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The signed 32-bit integer text rule shared by the duration fields and the
// settings file, and the plain decimal form the program writes integers in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrate {

// Reads `text` as a signed 32-bit integer: any number of leading blanks
// (the space character only); at most one sign, "+" or "-"; then either
// decimal digits (leading zeros allowed, never octal) whose signed value lies
// in -2147483648..2147483647, or one of the hexadecimal markers "$", "x",
// "X", "0x", "0X" followed by hexadecimal digits of either case whose value
// fits in 32 bits. A hexadecimal value is taken as a 32-bit two's-complement
// pattern and negated with 32-bit wrap after a "-" ("$FFFFFFFF" is -1,
// "-$A" is -10). Nothing may follow the digits, not even a blank.
// Gives no value for any other text: "", "0x", "12abc", "1,5", "1.5", "5 ".
std::optional<std::int32_t> ParseInt32(std::string_view text);

// ParseInt32, or `default_value` when the text breaks the rule.
std::int32_t ParseInt32OrDefault(std::string_view text, std::int32_t default_value);

// The plain decimal form of `value`: a "-" for negative values, no sign for
// others, no leading zeros, no grouping ("0", "-5", "2147483647").
std::string Int32ToText(std::int32_t value);

}  // namespace tovrate
