// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The keystroke filter that the duration fields and the target-size box
// share: digits, backspace and a single comma.
#pragma once

#include <string_view>

namespace tovrate {

// The window's filter of a typed character in a duration field or the
// target-size box: true for backspace (8) and "0".."9", and for a comma ","
// (the literal comma, whatever the locale's separator) while `whole_text`
// holds no comma. `whole_text` is the box's whole current text before the
// keystroke, a selection that the character would replace included. False
// means the character is refused silently.
bool DigitsAndSingleCommaFilter(char32_t ch, std::string_view whole_text);

}  // namespace tovrate
