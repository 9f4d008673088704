// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Reading a UTF-16 settings file, with or without its byte-order mark, as
// text and writing it back byte for byte.
#include "settings/ini_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrate {
namespace {

// Two table-driven tests pin the conversion between a file's bytes and the UTF-8 text taken from
// them. The first goes from bytes to form and text and back to the same bytes; the second starts
// from text and checks the encoder alone. Both name the expected form with these constants, whose
// second member tells whether a UTF-16 mark stands in front.
constexpr IniFileEncoding kUtf8{IniEncoding::kUtf8, false};
constexpr IniFileEncoding kMarkedLittle{IniEncoding::kUtf16LittleEndian, true};
constexpr IniFileEncoding kMarkedBig{IniEncoding::kUtf16BigEndian, true};
constexpr IniFileEncoding kLittle{IniEncoding::kUtf16LittleEndian, false};
constexpr IniFileEncoding kBig{IniEncoding::kUtf16BigEndian, false};

TEST(IniEncodingTest, ReadsUtf16AsTextAndGivesTheSameBytesBack) {
  const struct {
    const char* name;
    // Rows with NUL bytes pass their length, since a string made from a bare literal ends at the
    // first NUL.
    std::string bytes;
    // With no mark the NUL bytes decide: "a\0\x1F\x04" is little-endian with one of its two units
    // ASCII, but "K\0=value\n" stays UTF-8 although it begins like such a unit.
    IniFileEncoding form;
    std::string text;
  } cases[] = {
      {"UTF-8 stays as it is", "\xEF\xBB\xBF[Form]\n\xFF", kUtf8, "\xEF\xBB\xBF[Form]\n\xFF"},
      {"little-endian", std::string("\xFF\xFE[\0\x1F\x04\n\0", 8), kMarkedLittle, "[\xD0\x9F\n"},
      {"big-endian", std::string("\xFE\xFF\0[\x04\x1F\0\n", 8), kMarkedBig, "[\xD0\x9F\n"},
      {"a pair of surrogates", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), kMarkedLittle,
       "\xF0\x9F\x98\x80"},
      {"surrogates without partners", std::string("\xFF\xFE\x00\xDE\x3D\xD8", 6), kMarkedLittle,
       "\xED\xB8\x80\xED\xA0\xBD"},
      {"an odd last byte", std::string("\xFF\xFEx\0y", 5), kMarkedLittle, "x"},
      {"the mark alone", "\xFE\xFF", kMarkedBig, ""},
      // Without a mark: ASCII characters as 16-bit units give it away.
      {"little-endian without a mark", std::string("[\0F\0]\0\r\0\n\0\x1F\x04", 12), kLittle,
       "[F]\r\n\xD0\x9F"},
      {"big-endian without a mark", std::string("\0[\0F\0]\0\n\x04\x1F", 10), kBig,
       "[F]\n\xD0\x9F"},
      {"a NUL character and an odd byte", std::string("a\0\0\0b\0\xFF", 7), kLittle,
       std::string("a\0b", 3)},
      {"half of the units ASCII", std::string("a\0\x1F\x04", 4), kLittle, "a\xD0\x9F"},
      // UTF-8 text, whatever NUL bytes it holds.
      {"a NUL in a UTF-8 value", std::string("[Form]\nName=a\0b\n", 16), kUtf8,
       std::string("[Form]\nName=a\0b\n", 16)},
      {"a NUL after the first character", std::string("K\0=value\n", 9), kUtf8,
       std::string("K\0=value\n", 9)},
      {"a lone byte", "[", kUtf8, "["},
      {"a first character beyond ASCII", std::string("\x1F\x04[\0", 4), kUtf8,
       std::string("\x1F\x04[\0", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectIniEncoding(c.bytes), c.form);
    const IniFileText file = DecodeIniFile(c.bytes);
    EXPECT_EQ(file.form, c.form);
    EXPECT_EQ(file.text, c.text);
    // The text alone could not give every file back: FF FE 78 00 79 reads as "x", so the decoded
    // file must also carry the odd byte 79.
    EXPECT_EQ(EncodeIniFile(file), c.bytes);
  }
}

TEST(IniEncodingTest, WritesNewTextInTheFilesEncoding) {
  const std::string text = "A\xD0\x9F\xF0\x9F\x98\x80\xC3";  // "AП😀" and a cut sequence
  const struct {
    IniFileEncoding form;
    // The cut C3 becomes U+FFFD in UTF-16 (FD FF in little-endian order) but stays C3 in UTF-8.
    // U+1F600 lies 0xF600 above 0x10000, which splits into 0x3D and 0x200: the pair D83D DE00.
    std::string bytes;
  } cases[] = {
      {kMarkedLittle, std::string("\xFF\xFE"
                                  "A\0\x1F\x04\x3D\xD8\x00\xDE\xFD\xFF",
                                  12)},
      {kLittle, std::string("A\0\x1F\x04\x3D\xD8\x00\xDE\xFD\xFF", 10)},
      {kMarkedBig, std::string("\xFE\xFF\0A\x04\x1F\xD8\x3D\xDE\x00\xFF\xFD", 12)},
      {kBig, std::string("\0A\x04\x1F\xD8\x3D\xDE\x00\xFF\xFD", 10)},
      {kUtf8, text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // The third member is left empty, so the form and the text alone decide the bytes.
    EXPECT_EQ(EncodeIniFile(IniFileText{c.form, text, {}}), c.bytes);
  }
}

}  // namespace
}  // namespace tovrate
