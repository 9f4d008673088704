// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/utf8.h"

namespace tovrate {

// Converts between UTF-8 bytes and code points, keeping no state between calls. DecodeUtf8At makes
// the checks for all the reading helpers: validation walks a text by the lengths it returns, while
// the helpers for the last and for a single character accept a result only if its length covers
// exactly the bytes they asked about. Length 0 means malformed, and cp may then hold a partial
// value.
std::size_t DecodeUtf8At(std::string_view text, std::size_t pos, char32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Tested before any continuation byte is read, so a sequence cut off by the end of the text is
  // never read past it.
  if (pos + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      return 0;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  // The minimum refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
  // reach.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  char32_t cp = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = DecodeUtf8At(text, pos, cp);
    if (length == 0) {
      // A length of 0 would leave pos where it is and the loop would never end.
      return false;
    }
    pos += length;
  }
  return true;
}

char32_t LastCodePoint(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  std::size_t start = text.size() - 1;
  // Steps back over at most three continuation bytes, the most a sequence can have. For C3 A9 it
  // moves from A9 to C3, and the decoded length 2 matches the two bytes left.
  while (start > 0 && text.size() - start < 4 &&
         (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
    --start;
  }
  char32_t cp = 0;
  if (DecodeUtf8At(text, start, cp) == text.size() - start) {
    return cp;
  }
  return static_cast<unsigned char>(text.back());
}

std::string EncodeUtf8(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    cp = 0xFFFD;
  }
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// A text holding just a NUL byte also gives 0, so callers can't tell it from a refusal.
char32_t SingleCodePoint(std::string_view text) {
  char32_t cp = 0;
  if (!text.empty() && DecodeUtf8At(text, 0, cp) == text.size()) {
    return cp;
  }
  return 0;
}

}  // namespace tovrate
