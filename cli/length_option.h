// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The two readings of --length: the checked one for scripts, and the
// window's three field texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrate::cli {

// Reads a length given as "H:M:S", "M:S" or plain seconds, each part a
// decimal whole number (digits only). The seconds may carry a fraction after
// "." ("1:30:00.040000", "5400.04"); a fraction that is not zero rounds the
// length up to the next whole second, so that the file never comes out
// larger than the target. Minutes and seconds must be below 60 wherever a
// larger part stands before them.
// Gives the whole seconds, 1 to 2147483647 (what the seconds field holds).
// Throws UsageError naming --length and the text for a part that is no
// number, a part of 60 or more, a zero length and a longer one.
std::int32_t StrictLengthSeconds(std::string_view text);

// The field texts of "H:M:S", unaltered ("1:$A:x" gives "1", "$A", "x").
struct WindowLength {
  std::string hours;
  std::string minutes;
  std::string seconds;
};

// Splits "H:M:S" at its two colons. Throws UsageError for any other number
// of colons.
WindowLength SplitWindowLength(std::string_view text);

}  // namespace tovrate::cli
