// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/ini_value.h"

namespace tovrate {

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `count` characters of `text`: a character starts at every byte
// that is no UTF-8 continuation byte.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t starts = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsContinuationByte(text[i]) && ++starts > count) {
      return text.substr(0, i);
    }
  }
  return text;
}

}  // namespace

std::string IniStringValue(std::string_view raw) {
  if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front()) {
    raw = raw.substr(1, raw.size() - 2);
  }
  return std::string(FirstCharacters(raw, kMaxIniStringLength));
}

}  // namespace tovrate
