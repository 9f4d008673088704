// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The character encoding of a settings file. The INI layer works on UTF-8
// text; a UTF-16 file (as the Windows profile functions can write one, with
// a byte-order mark, or as some editors and tools write one, without) is
// read as the same text and written back in UTF-16, in its byte order and
// with or without its mark, so that it never ends up in two encodings.
#pragma once

#include <string>
#include <string_view>

namespace tovrate {

enum class IniEncoding {
  kUtf8,  // the bytes are the text (UTF-8, or anything else)
  kUtf16LittleEndian,
  kUtf16BigEndian,
};

// How a file's bytes are encoded.
struct IniFileEncoding {
  IniEncoding encoding = IniEncoding::kUtf8;
  // Whether a UTF-16 file starts with its byte-order mark (FF FE or FE FF).
  // A UTF-8 file's mark is part of its text.
  bool byte_order_mark = false;

  bool operator==(const IniFileEncoding&) const = default;
};

// The encoding of the file contents `bytes`: UTF-16 after a UTF-16
// byte-order mark; without a mark, UTF-16 when the first two bytes are an
// ASCII character other than NUL in that byte order (a header "[" as
// "[\0" little-endian) and at least half of all the whole 16-bit units
// are such characters; else UTF-8. A settings file is mostly ASCII (its
// headers, its names, its line ends) and has no NUL, so UTF-8 text is
// never taken for UTF-16: half of its bytes at odd offsets would have to be
// zero.
[[nodiscard]] IniFileEncoding DetectIniEncoding(std::string_view bytes);

// A file's contents as text, with what it takes to write it back.
struct IniFileText {
  IniFileEncoding form;
  std::string text;  // UTF-8, without a UTF-16 byte-order mark
  // A UTF-16 file's odd last byte, which is no character; written back
  // after the text so that nothing of the file is lost.
  std::string odd_byte;
};

// The text of the file contents `bytes`, in the encoding DetectIniEncoding
// finds. A UTF-16 surrogate without its partner becomes the three-byte form
// of its own value, so that EncodeIniFile gives the same bytes back.
IniFileText DecodeIniFile(std::string bytes);

// The bytes of the file that holds `file.text` in `file.form`: the text
// itself for UTF-8; for UTF-16 the byte-order mark where the file has one,
// the text's characters (a malformed UTF-8 sequence in it becomes U+FFFD)
// and the odd byte. EncodeIniFile(DecodeIniFile(b)) == b for any b.
std::string EncodeIniFile(const IniFileText& file);

}  // namespace tovrate
