// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Small UTF-8 helpers. Texts are UTF-8 throughout the program.
#pragma once

#include <string>
#include <string_view>

namespace tovrate {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// The last code point of `text`; an empty text gives 0 and a malformed
// ending gives its last byte's value.
char32_t LastCodePoint(std::string_view text);

// `cp` encoded as UTF-8; an invalid code point gives U+FFFD.
std::string EncodeUtf8(char32_t cp);

// Decodes the code point at byte `pos` of `text` into `cp`; gives its length
// in bytes, or 0 for a malformed sequence (`pos` must be inside `text`).
std::size_t DecodeUtf8At(std::string_view text, std::size_t pos, char32_t& cp);

// Decodes `text` when it is exactly one code point; otherwise returns 0.
char32_t SingleCodePoint(std::string_view text);

}  // namespace tovrate
