// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The character of a key press: from the key and the modifiers, the same on
// every platform whatever text the platform reports.
#include "controls/key_char.h"

#include <gtest/gtest.h>

#include <QString>
#include <optional>

namespace tovrate::controls {
namespace {

// One row is a key press and the character it must give, and the test feeds each row to KeyChar.
// Plain presses take the reported text and fall back to the key and Shift when it is empty, so
// Key_B without text still gives b or B.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  // The same press can carry different text: Ctrl+C comes as "\x03" or as "c", and both rows must
  // give 3.
  QString text;
  // Empty means that the press types nothing, which differs from a control code such as 8 for
  // Backspace.
  std::optional<char32_t> expected;
};

TEST(KeyCharTest, GivesTheTypedCharacter) {
  const Qt::KeyboardModifiers none;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  // Ctrl with a letter or bracket gives the key code less 64: C is 67, so 3, and [ is 91, so 27.
  // Ctrl+1 gives nothing although its text is "1", while Ctrl+Alt+Q with the text "@" counts as
  // typing and gives "@".
  const KeyCase cases[] = {
      {"digit", Qt::Key_5, none, "5", U'5'},
      {"keypad digit", Qt::Key_7, Qt::KeypadModifier, "7", U'7'},
      {"letter", Qt::Key_A, none, "a", U'a'},
      {"shifted letter", Qt::Key_A, shift, "A", U'A'},
      {"layout's character", Qt::Key_2, shift, "\"", U'"'},
      {"Cyrillic letter", 0x0416, none, QString::fromUtf8("ж"), U'ж'},
      {"blank", Qt::Key_Space, none, " ", U' '},
      {"letter without text", Qt::Key_B, none, "", U'b'},
      {"shifted letter without text", Qt::Key_B, shift, "", U'B'},
      {"comma without text", Qt::Key_Comma, none, "", U','},
      {"Ctrl+C as xcb reports it", Qt::Key_C, ctrl, "\x03", 3},
      {"Ctrl+C as offscreen reports it", Qt::Key_C, ctrl, "c", 3},
      {"Ctrl+V", Qt::Key_V, ctrl, "v", 22},
      {"Ctrl+X", Qt::Key_X, ctrl, "", 24},
      {"Ctrl+Z", Qt::Key_Z, ctrl | shift, "Z", 26},
      {"Ctrl+[", Qt::Key_BracketLeft, ctrl, "", 27},
      {"Enter", Qt::Key_Return, none, "\r", 13},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
      {"Ctrl+Enter", Qt::Key_Return, ctrl, "", 10},
      {"Escape", Qt::Key_Escape, none, "\x1b", 27},
      {"Backspace", Qt::Key_Backspace, none, "\b", 8},
      {"Ctrl+Backspace", Qt::Key_Backspace, ctrl, "", 127},
      {"AltGr as Ctrl+Alt", Qt::Key_Q, ctrl | Qt::AltModifier, "@", U'@'},
      {"Ctrl+digit", Qt::Key_1, ctrl, "1", std::nullopt},
      {"Alt+letter", Qt::Key_F, Qt::AltModifier, "f", std::nullopt},
      {"Meta+letter", Qt::Key_E, Qt::MetaModifier, "e", std::nullopt},
      {"Tab", Qt::Key_Tab, none, "\t", std::nullopt},
      {"Shift+Tab", Qt::Key_Backtab, shift, "", std::nullopt},
      {"Delete with text", Qt::Key_Delete, none, "\x7f", std::nullopt},
      {"Left", Qt::Key_Left, none, "", std::nullopt},
      {"Home", Qt::Key_Home, none, "", std::nullopt},
      {"F2", Qt::Key_F2, none, "", std::nullopt},
      {"Ctrl alone", Qt::Key_Control, ctrl, "", std::nullopt},
      {"Shift alone", Qt::Key_Shift, shift, "", std::nullopt},
      {"Shift+Insert", Qt::Key_Insert, shift, "", std::nullopt},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The optional is compared as a whole, so a row fails on a wrong character and also on one
    // given where none is due.
    EXPECT_EQ(KeyChar(c.key, c.modifiers, c.text), c.expected);
  }
}

}  // namespace
}  // namespace tovrate::controls
