// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The character encoding of a settings file. The INI layer works on UTF-8
// text; a UTF-16 file with a byte-order mark (as the Windows profile
// functions can write one) is read as the same text and written back in
// UTF-16, so that it never ends up in two encodings.
#pragma once

#include <string>
#include <string_view>

namespace tovrate {

enum class IniEncoding {
  kUtf8,               // the bytes are the text (UTF-8, or anything else)
  kUtf16LittleEndian,  // starts with FF FE
  kUtf16BigEndian,     // starts with FE FF
};

// A file's contents as text, with what it takes to write it back.
struct IniFileText {
  IniEncoding encoding = IniEncoding::kUtf8;
  std::string text;  // UTF-8, without a UTF-16 byte-order mark
  // A UTF-16 file's odd last byte, which is no character; written back
  // after the text so that nothing of the file is lost.
  std::string odd_byte;
};

// The text of the file contents `bytes`. A UTF-16 surrogate without its
// partner becomes the three-byte form of its own value, so that
// EncodeIniFile gives the same bytes back.
IniFileText DecodeIniFile(std::string bytes);

// The bytes of the file that holds `file.text` in `file.encoding`: the text
// itself for UTF-8; for UTF-16 the byte-order mark, the text's characters
// (a malformed UTF-8 sequence in it becomes U+FFFD) and the odd byte.
// EncodeIniFile(DecodeIniFile(b)) == b for any b.
std::string EncodeIniFile(const IniFileText& file);

}  // namespace tovrate
