// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The encoder's extra options, split as a shell splits them.
#include "encode/shell_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encode/encode_errors.h"

namespace tovrate::encode {
namespace {

using Words = std::vector<std::string>;

// Quotes do not end a word, so a'b c'd is the single word "ab cd", and a pair with nothing inside
// still makes an empty word. Between single quotes a backslash is an ordinary character. Between
// double quotes it escapes a quote, a backslash or a dollar sign but stays in front of n. Before a
// line's end it disappears together with the line break.
TEST(ShellWordsTest, SplitsAsAShellDoesWithoutExpanding) {
  const struct {
    const char* text;
    Words words;
  } cases[] = {
      {"", {}},
      {"  \t\n ", {}},
      {"-preset slow", {"-preset", "slow"}},
      {"  -preset\tslow \n-tune film  ", {"-preset", "slow", "-tune", "film"}},
      {"-x264-params 'keyint=240:min-keyint=24'", {"-x264-params", "keyint=240:min-keyint=24"}},
      {"-metadata title=\"A film\"", {"-metadata", "title=A film"}},
      {"a'b c'd", {"ab cd"}},
      {"'' \"\"", {"", ""}},
      {"'it\\'", {"it\\"}},
      {"\"say \\\"hi\\\" \\\\ \\$HOME \\n\"", {"say \"hi\" \\ $HOME \\n"}},
      {"one\\ word", {"one word"}},
      {"line\\\nend", {"lineend"}},
      {"$HOME `date` * ~", {"$HOME", "`date`", "*", "~"}},
      {"\"two\nlines\"", {"two\nlines"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitShellWords(c.text), c.words) << c.text;
  }
}

// The text is refused instead of being cut short or closed silently. In the third case the last
// quote is escaped, so it belongs to the word and the opening one stays open.
TEST(ShellWordsTest, AnUnfinishedQuoteOrBackslashIsRefused) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"-preset 'slow", "a ' has no closing '"},
      {"-metadata \"title=x", "a \" has no closing \""},
      {"\"ends \\\"", "a \" has no closing \""},
      {"trailing\\", "a backslash ends the text"},
  };
  for (const auto& c : cases) {
    try {
      (void)SplitShellWords(c.text);
      // Reached when nothing was thrown.
      ADD_FAILURE() << c.text;
    } catch (const EEncoderOptionsError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.text;
    }
  }
}

}  // namespace
}  // namespace tovrate::encode
