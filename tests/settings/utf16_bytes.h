// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The bytes of a UTF-16 settings file, written here unit by unit so that
// the tests do not make them with the encoder they test.
#pragma once

#include <string>
#include <string_view>

namespace tovrate {

enum class ByteOrder { kLittleEndian, kBigEndian };

// `text`'s units in `order`, after the byte-order mark when `marked`.
inline std::string Utf16Bytes(std::u16string_view text, ByteOrder order, bool marked = true) {
  const bool big_endian = order == ByteOrder::kBigEndian;
  std::string bytes;
  if (marked) {
    bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  }
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

}  // namespace tovrate
