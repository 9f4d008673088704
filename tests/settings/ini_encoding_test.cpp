// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Reading a UTF-16 settings file as text and writing it back byte for byte.
#include "settings/ini_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrate {
namespace {

// Decoding must recognise a settings file's encoding and give its text as UTF-8, and encoding the
// result must restore the bytes. The second test replaces the decoded text before encoding, so
// only the encoding carries over.
TEST(IniEncodingTest, ReadsUtf16AsTextAndGivesTheSameBytesBack) {
  const struct {
    const char* name;
    std::string bytes;
    IniEncoding encoding;
    std::string text;
  } cases[] = {
      {"UTF-8 stays as it is", "\xEF\xBB\xBF[Form]\n\xFF", IniEncoding::kUtf8,
       "\xEF\xBB\xBF[Form]\n\xFF"},
      {"little-endian", std::string("\xFF\xFE[\0\x1F\x04\n\0", 8), IniEncoding::kUtf16LittleEndian,
       "[\xD0\x9F\n"},
      {"big-endian", std::string("\xFE\xFF\0[\x04\x1F\0\n", 8), IniEncoding::kUtf16BigEndian,
       "[\xD0\x9F\n"},
      {"a pair of surrogates", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6),
       IniEncoding::kUtf16LittleEndian, "\xF0\x9F\x98\x80"},
      {"surrogates without partners", std::string("\xFF\xFE\x00\xDE\x3D\xD8", 6),
       IniEncoding::kUtf16LittleEndian, "\xED\xB8\x80\xED\xA0\xBD"},
      {"an odd last byte", std::string("\xFF\xFEx\0y", 5), IniEncoding::kUtf16LittleEndian, "x"},
      {"the mark alone", "\xFE\xFF", IniEncoding::kUtf16BigEndian, ""},
  };
  // The UTF-16 mark is left out of the text, while the UTF-8 one stays in it. The units D83D DE00
  // join into one four-byte character; in the opposite order each becomes three bytes of its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IniFileText file = DecodeIniFile(c.bytes);
    EXPECT_EQ(file.encoding, c.encoding);
    EXPECT_EQ(file.text, c.text);
    // The odd last byte is absent from the text "x" yet must come back here.
    EXPECT_EQ(EncodeIniFile(file), c.bytes);
  }
}

TEST(IniEncodingTest, WritesNewTextInTheFilesEncoding) {
  IniFileText file = DecodeIniFile(std::string("\xFF\xFE", 2));
  file.text = "A\xD0\x9F\xF0\x9F\x98\x80\xC3";  // "AП😀" and a cut sequence
  // The literal is split because "A" is a hex digit and would extend the escape before it. The cut
  // sequence becomes the unit FFFD.
  EXPECT_EQ(EncodeIniFile(file), std::string("\xFF\xFE"
                                             "A\0\x1F\x04\x3D\xD8\x00\xDE\xFD\xFF",
                                             12));
}

}  // namespace
}  // namespace tovrate
