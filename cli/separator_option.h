// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The --decimal-separator value.
#pragma once

#include <string_view>

namespace tovrate::cli {

// The one character of a --decimal-separator value. Refuses, with a
// UsageError, anything but one UTF-8 character, and the characters that
// would make numbers ambiguous: digits, "+", "-", "e", "E" (the exponent),
// blanks (the space, the no-break spaces and the other Unicode spaces that
// locales use to group digits) and control characters.
char32_t CheckedDecimalSeparator(std::string_view text);

}  // namespace tovrate::cli
