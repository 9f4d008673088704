// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tovrate {
namespace {

using ::testing::ElementsAreArray;

// Runs SplitLines over a table of short texts and compares the returned lines, in order, with the
// expected ones. CR, LF and the pair CR LF each count as one break. Text after the last break
// makes a line only when it is not empty, so "a\n" gives one line while "a\n\n" gives "a" and "".
TEST(SplitLinesTest, EachBreakEndsALineAndATrailingBreakAddsNone) {
  using namespace std::string_view_literals;
  // The sv literal keeps its full length of 5 characters; converted from a plain literal, the text
  // would end at the NUL.
  const struct {
    const char* name;
    std::string_view text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty text", "", {}},
      {"one line without a break", "abc", {"abc"}},
      {"LF", "a\nb", {"a", "b"}},
      {"CR", "a\rb", {"a", "b"}},
      {"CR LF is one break", "a\r\nb", {"a", "b"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"mixed breaks", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"trailing LF", "a\n", {"a"}},
      {"trailing CR", "a\r", {"a"}},
      {"trailing CR LF", "a\r\n", {"a"}},
      {"two trailing breaks", "a\n\n", {"a", ""}},
      {"a break alone", "\n", {""}},
      {"CR LF alone", "\r\n", {""}},
      {"leading break", "\nb", {"", "b"}},
      {"blank lines between", "a\r\n\r\nb", {"a", "", "b"}},
      {"blanks are kept", " \n  ", {" ", "  "}},
      {"a NUL is no break", "a\0b\nc"sv, {std::string("a\0b", 3), "c"}},
      {"UTF-8 text", "Длина\r\nРазмер", {"Длина", "Размер"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(SplitLines(c.text), ElementsAreArray(c.lines));
  }
}

}  // namespace
}  // namespace tovrate
