// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The spin edit's own check of a typed character, at the level of code
// points: what beeps before the window's handler sees the character.
#include "controls/spin_edit_char.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tovrate::controls {
namespace {

TEST(SpinEditCharTest, DigitsSignsTheSeparatorAndControlCharacters) {
  const struct {
    char32_t ch;
    char32_t separator;
    bool accepted;
  } cases[] = {
      {U'0', U',', true},  {U'9', U',', true},  {U'+', U',', true},  {U'-', U',', true},
      {U',', U',', true},  {U'.', U'.', true},  {U',', U'.', false}, {U'.', U',', false},
      {8, U',', true},  // backspace
      {0, U',', true},     {3, U',', true},     {27, U',', true},    {31, U',', true},
      {13, U',', false},  // Enter
      {U' ', U',', false}, {U'a', U',', false}, {U'Z', U',', false}, {U';', U',', false},
      {127, U',', false},  {U'д', U',', false}, {U'٥', U',', false},  // a digit of another script
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "U+" << std::hex << static_cast<std::uint32_t>(c.ch) << " with separator U+"
                 << static_cast<std::uint32_t>(c.separator));
    EXPECT_EQ(SpinEditAcceptsChar(c.ch, c.separator), c.accepted);
  }
}

}  // namespace
}  // namespace tovrate::controls
