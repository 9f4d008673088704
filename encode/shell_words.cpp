// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/shell_words.h"

#include <optional>

#include "encode/encode_errors.h"

namespace tovrate::encode {

namespace {

// Reads the text once from left to right, gathering characters into an optional word that a blank
// outside quotes ends. A quoted stretch is consumed whole within one round of the outer loop, so
// its blanks never reach the test that parts words.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// The characters that a backslash keeps its meaning before inside "...".
bool EscapedInDoubleQuotes(char c) {
  return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n';
}

}  // namespace

std::vector<std::string> SplitShellWords(std::string_view text) {
  std::vector<std::string> words;
  // The word being read; none between words, so that "" makes one.
  std::optional<std::string> word;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsBlank(c)) {
      if (word) {
        words.push_back(std::move(*word));
        word.reset();
      }
      ++i;
      continue;
    }
    if (!word) {
      // Done before the quotes are looked at, so that '' leaves an empty word rather than none.
      word.emplace();
    }
    if (c == '\\') {
      if (i + 1 == text.size()) {
        throw EEncoderOptionsError("a backslash ends the text");
      }
      if (text[i + 1] != '\n') {
        word->push_back(text[i + 1]);
      }
      i += 2;
    } else if (c == '\'') {
      const std::size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) {
        throw EEncoderOptionsError("a ' has no closing '");
      }
      // Appended to the word already open: a'b c'd gives the single word "ab cd".
      word->append(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '"') {
      ++i;
      for (;;) {
        if (i == text.size()) {
          throw EEncoderOptionsError("a \" has no closing \"");
        }
        const char inside = text[i];
        if (inside == '"') {
          ++i;
          break;
        }
        // Before other characters the backslash stays: "\n" typed as backslash and n keeps both.
        // One that ends the text is kept too, and the next round throws for the missing quote.
        if (inside == '\\' && i + 1 < text.size() && EscapedInDoubleQuotes(text[i + 1])) {
          if (text[i + 1] != '\n') {
            word->push_back(text[i + 1]);
          }
          i += 2;
          continue;
        }
        word->push_back(inside);
        ++i;
      }
    } else {
      word->push_back(c);
      ++i;
    }
  }
  // No blank follows the last word to push it.
  if (word) {
    words.push_back(std::move(*word));
  }
  return words;
}

}  // namespace tovrate::encode
