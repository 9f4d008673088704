// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The one decimal separator that every decimal text uses.
#pragma once

#include <string>

namespace tovrate {

// The current separator as one code point, and its UTF-8 encoding.
// Before anything sets it, the separator is ".".
char32_t DecimalSeparator();
const std::string& DecimalSeparatorText();

// Sets the separator explicitly (tests, the command line). A zero code
// point or an invalid one leaves "." in place.
void SetDecimalSeparator(char32_t separator);

// The first character of the user locale's LC_NUMERIC decimal point, or "."
// when the locale cannot be read or gives no single character.
char32_t LocaleDecimalSeparator();

// Sets the separator from the user's locale: SetDecimalSeparator(LocaleDecimalSeparator()).
void UseLocaleDecimalSeparator();

}  // namespace tovrate
