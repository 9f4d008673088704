// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/errors.h"

#include <gtest/gtest.h>

namespace tovrate {
namespace {

// Pins down the texts users see for errors: the full stop added for the error box, and the fixed
// wording each exception carries. Exceptions are built directly and nothing is opened or
// calculated, so a failure here points at the wording, the code or the class hierarchy.
TEST(ErrorBoxTextTest, AppendsFullStopOnlyAfterCharactersSortingAfterIt) {
  // The last byte decides: "-" (0x2D) sorts before "." (0x2E) and stays bare, "/" (0x2F) sorts
  // after it and gains a stop. The Cyrillic row ends in byte 0xB0, which would be negative, and so
  // sort before, as a signed char.
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"abc", "abc."},
      {"Done.", "Done."},
      {"Oops!", "Oops!"},
      {"(x)", "(x)"},
      {"", ""},
      {"a-", "a-"},
      {"a/", "a/."},
      {"x ", "x "},
      {"1", "1."},
      {"Ошибка", "Ошибка."},
      {"Unable to write to /tmp/a.ini", "Unable to write to /tmp/a.ini."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.message << "'");
    EXPECT_EQ(ErrorBoxText(c.message), c.shown);
  }
}

TEST(InOutErrorTest, MessageFollowsTheErrorCode) {
  EXPECT_STREQ(EInOutError(2).what(), "File not found");
  EXPECT_STREQ(EInOutError(3).what(), "Invalid filename");
  EXPECT_STREQ(EInOutError(4).what(), "Too many open files");
  EXPECT_STREQ(EInOutError(5).what(), "File access denied");
  // A code without wording of its own puts its number in the text.
  EXPECT_STREQ(EInOutError(32).what(), "I/O error 32");
  EXPECT_EQ(EInOutError(32).ErrorCode(), 32);
}

TEST(MathErrorTest, MessagesAndHierarchy) {
  EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
  EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
  EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
  EXPECT_THROW(throw EInvalidOp(), EMathError);
  EXPECT_THROW(throw EConvertError::InvalidFloat("x"), Exception);
}

}  // namespace
}  // namespace tovrate
