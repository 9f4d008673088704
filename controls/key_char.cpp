// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/key_char.h"

#include <QKeyEvent>
#include <QString>

namespace tovrate::controls {

namespace {

constexpr char32_t kLineFeedChar = 10;
constexpr char32_t kDeleteChar = 127;

// The single code point of `text`, or 0 when it holds none or several.
char32_t SingleChar(const QString& text) {
  const QList<uint> points = text.toUcs4();
  // Counted in code points, so a character that takes two UTF-16 units still counts as one.
  return points.size() == 1 ? points.front() : 0;
}

// Ctrl with a key: the control code that the combination types.
std::optional<char32_t> ControlCode(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    // The letter keys have consecutive codes, so Ctrl+V gives 86 - 65 + 1 = 22.
    return static_cast<char32_t>(key - Qt::Key_A + 1);
  }
  switch (key) {
    case Qt::Key_BracketLeft:
      return 27;
    case Qt::Key_Backslash:
      return 28;
    case Qt::Key_BracketRight:
      return 29;
    default:
      return std::nullopt;
  }
}

// The character of a printable ASCII key when the platform gave no text.
std::optional<char32_t> AsciiKeyChar(int key, bool shift) {
  if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde) {
    return std::nullopt;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z && !shift) {
    // Qt names a letter key by its upper-case code, with or without Shift, so the lower case has
    // to be worked out here.
    return static_cast<char32_t>(key - Qt::Key_A + U'a');
  }
  // In this range Qt's key codes equal the ASCII codes. Shift changes letters only: Key_1 gives
  // "1" even with Shift held.
  return static_cast<char32_t>(key);
}

}  // namespace

bool IsPrintableChar(char32_t ch) {
  return ch >= kFirstPrintable && ch != kDeleteChar;
}

std::optional<char32_t> KeyChar(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  // These keys are settled before the modifier checks below, so Alt+Enter still gives 13 and
  // Meta+Escape still gives 27.
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ctrl ? kLineFeedChar : kEnterChar;
    case Qt::Key_Escape:
      return kEscapeChar;
    case Qt::Key_Backspace:
      return ctrl ? kDeleteChar : kBackspaceChar;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return std::nullopt;
    default:
      break;
  }
  if (modifiers.testFlag(Qt::MetaModifier) || (alt && !ctrl)) {
    return std::nullopt;
  }
  // Must come before the text is looked at, because the text of a Ctrl combination differs between
  // platforms.
  if (ctrl && !alt) {
    return ControlCode(key);
  }
  if (const char32_t ch = SingleChar(text); ch != 0) {
    return IsPrintableChar(ch) ? std::optional<char32_t>(ch) : std::nullopt;
  }
  // Text of several characters types nothing, and so does a lone NUL, which SingleChar reports as
  // 0. Only an empty text goes on to be judged by its key.
  if (!text.isEmpty()) {
    return std::nullopt;
  }
  return AsciiKeyChar(key, modifiers.testFlag(Qt::ShiftModifier));
}

bool IsTypedWithAlt(Qt::KeyboardModifiers modifiers, const QString& text) {
  if (!modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::ControlModifier)) {
    return false;
  }
  // KeyChar gives nothing both for Alt+X and for Alt+Left; the text tells them apart: "x" gives
  // true here, an empty text false.
  const char32_t ch = SingleChar(text);
  return ch != 0 && IsPrintableChar(ch);
}

std::optional<char32_t> KeyChar(const QKeyEvent& event) {
  return KeyChar(event.key(), event.modifiers(), event.text());
}

}  // namespace tovrate::controls
