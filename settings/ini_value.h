// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a string read gives for a value text found in an INI file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovrate {

// The longest text a string read gives, in characters: the read goes
// through a buffer of 2048 characters, one of them the terminator.
inline constexpr std::size_t kMaxIniStringLength = 2047;

// The text a string read gives for the value text `raw` (as FindIniKey
// gives it): when `raw` has at least two characters and begins and ends with
// the same quotation mark, " or ', the two marks are removed ("'a'" -> "a",
// "\"\"" -> "", "\"a'" and "\"" stay as they are); the result is then cut to
// its first kMaxIniStringLength characters. A character is a UTF-8 code
// point, not a byte, so a text of Cyrillic letters keeps as many letters as
// in the Windows code page, where each is one byte. A character begins at
// every byte that is no continuation byte (10xxxxxx), so the cut never
// splits a well-formed character.
std::string IniStringValue(std::string_view raw);

}  // namespace tovrate
