// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/ini_encoding.h"

#include <cstddef>
#include <utility>

#include "base/utf8.h"

namespace tovrate {

namespace {

// Turns a settings file's bytes into UTF-8 text and back, so that a UTF-16 file can be edited as
// UTF-8 and still be written in its own form. DecodeIniFile asks DetectIniEncoding for the form,
// then joins 16-bit units into code points; EncodeIniFile splits them again by the recorded form.
// UTF-8 contents pass through both unchecked and unchanged. The round trip relies on AppendUtf8
// and NextCodePoint agreeing on how a lone surrogate is spelled.
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsSurrogate(char32_t unit) {
  return IsHighSurrogate(unit) || IsLowSurrogate(unit);
}

// `cp` in UTF-8, a surrogate included (as the three bytes of its own value,
// which well-formed UTF-8 has no place for).
void AppendUtf8(std::string& text, char32_t cp) {
  if (!IsSurrogate(cp)) {
    text += EncodeUtf8(cp);
    return;
  }
  // U+D800, for example, becomes ED A0 80.
  text += static_cast<char>(0xE0 | (cp >> 12));
  text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  text += static_cast<char>(0x80 | (cp & 0x3F));
}

// The code point that starts `text` at `at`, moving `at` past it; a
// malformed sequence gives U+FFFD and moves one byte. A surrogate's three
// bytes, as AppendUtf8 writes them, give the surrogate.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // After ED, a second byte of A0 to BF means a surrogate; 80 to 9F belongs to the ordinary U+D000
  // to U+D7FF and is left to DecodeUtf8At. The size is tested first so that no byte past the end
  // is read.
  if (lead == 0xED && text.size() - at >= 3 && (byte(at + 1) & 0xE0) == 0xA0 &&
      (byte(at + 2) & 0xC0) == 0x80) {
    const char32_t surrogate = 0xD000 | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F);
    at += 3;
    return surrogate;
  }
  char32_t cp = 0;
  const std::size_t length = DecodeUtf8At(text, at, cp);
  if (length == 0) {
    // Without this step the loop in EncodeIniFile would stay on the same byte for ever.
    ++at;
    return kReplacement;
  }
  at += length;
  return cp;
}

// Needs `at + 1` inside `bytes`. The bytes 5B 00 give 0x005B little-endian and 0x5B00 big-endian.
char32_t UnitAt(std::string_view bytes, std::size_t at, bool big_endian) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return big_endian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
}

// An ASCII character other than NUL, as a settings file's headers, names
// and line ends are.
bool IsAsciiUnit(char32_t unit) {
  return unit >= 0x01 && unit <= 0x7F;
}

// `unit` must fit in 16 bits; EncodeIniFile splits larger code points first.
void AppendUnit(std::string& bytes, char32_t unit, bool big_endian) {
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  bytes += big_endian ? high : low;
  bytes += big_endian ? low : high;
}

}  // namespace

IniFileEncoding DetectIniEncoding(std::string_view bytes) {
  if (bytes.starts_with(kLittleEndianMark)) {
    return {IniEncoding::kUtf16LittleEndian, true};
  }
  if (bytes.starts_with(kBigEndianMark)) {
    return {IniEncoding::kUtf16BigEndian, true};
  }
  const std::size_t units = bytes.size() / 2;
  for (const bool big_endian : {false, true}) {
    // At most one byte order can pass, since an ASCII unit has its zero byte on one side only.
    // Contents shorter than two bytes end up as UTF-8.
    if (units == 0 || !IsAsciiUnit(UnitAt(bytes, 0, big_endian))) {
      continue;
    }
    std::size_t ascii = 0;
    for (std::size_t at = 0; at < units * 2; at += 2) {
      ascii += IsAsciiUnit(UnitAt(bytes, at, big_endian)) ? 1 : 0;
    }
    // Of five units, three ASCII ones are enough (6 >= 5) and two are not (4 < 5).
    if (ascii * 2 >= units) {
      return {big_endian ? IniEncoding::kUtf16BigEndian : IniEncoding::kUtf16LittleEndian, false};
    }
  }
  return {};
}

IniFileText DecodeIniFile(std::string file_bytes) {
  const IniFileEncoding encoding = DetectIniEncoding(file_bytes);
  if (encoding.encoding == IniEncoding::kUtf8) {
    return {encoding, std::move(file_bytes), {}};
  }
  const bool big_endian = encoding.encoding == IniEncoding::kUtf16BigEndian;
  std::string_view bytes = file_bytes;
  IniFileText file{encoding, {}, {}};
  if (encoding.byte_order_mark) {
    bytes.remove_prefix(2);
  }
  // Leaves an even size, so that UnitAt finds both bytes of every unit.
  if (bytes.size() % 2 != 0) {
    file.odd_byte = bytes.back();
    bytes.remove_suffix(1);
  }
  file.text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    const char32_t unit = UnitAt(bytes, at, big_endian);
    if (IsHighSurrogate(unit) && at + 2 < bytes.size()) {
      const char32_t next = UnitAt(bytes, at + 2, big_endian);
      if (IsLowSurrogate(next)) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A high surrogate without a low one
        // after it is appended alone, and the next unit is then looked at afresh.
        AppendUtf8(file.text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        at += 2;
        continue;
      }
    }
    AppendUtf8(file.text, unit);
  }
  return file;
}

std::string EncodeIniFile(const IniFileText& file) {
  if (file.form.encoding == IniEncoding::kUtf8) {
    return file.text;
  }
  const bool big_endian = file.form.encoding == IniEncoding::kUtf16BigEndian;
  std::string bytes;
  // Room for the largest result: a byte of text gives at most one unit, as ASCII does.
  bytes.reserve(2 + file.text.size() * 2 + file.odd_byte.size());
  if (file.form.byte_order_mark) {
    bytes.append(big_endian ? kBigEndianMark : kLittleEndianMark);
  }
  for (std::size_t at = 0; at < file.text.size();) {
    const char32_t cp = NextCodePoint(file.text, at);
    if (cp >= 0x10000) {
      // The reverse of the joining in DecodeIniFile: U+1F600 leaves 0xF600, whose upper bits 0x3D
      // give D83D and whose low ten bits 0x200 give DE00.
      AppendUnit(bytes, 0xD800 + ((cp - 0x10000) >> 10), big_endian);
      AppendUnit(bytes, 0xDC00 + ((cp - 0x10000) & 0x3FF), big_endian);
    } else {
      AppendUnit(bytes, cp, big_endian);
    }
  }
  bytes += file.odd_byte;
  return bytes;
}

}  // namespace tovrate
