// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The character that a key press types, worked out from the key and the
// modifiers. The event's text is used only for plain printable input, since
// platforms disagree about it for Ctrl combinations (one gives "\x03" for
// Ctrl+C, another "c").
#pragma once

#include <Qt>
#include <optional>

class QKeyEvent;
class QString;

namespace tovrate::controls {

// Control characters that key presses type.
inline constexpr char32_t kBackspaceChar = 8;
inline constexpr char32_t kEnterChar = 13;
inline constexpr char32_t kEscapeChar = 27;
// The first printable character, the blank; the codes below it are control
// characters.
inline constexpr char32_t kFirstPrintable = 32;

// Whether `ch` is a printable character: code 32 or above, other than 127.
bool IsPrintableChar(char32_t ch);

// The character typed by `key` with `modifiers`, where `text` is the text the
// platform reported for the press:
// - Enter and Return give 13 (10 with Ctrl), Escape 27, Backspace 8 (127 with
//   Ctrl);
// - Ctrl with a letter gives the letter's control code (Ctrl+A 1 ... Ctrl+Z
//   26, so Ctrl+C 3, Ctrl+V 22, Ctrl+X 24, Ctrl+Z 26), Ctrl with "[", "\" or
//   "]" gives 27, 28 or 29; any other Ctrl combination types nothing;
// - otherwise a printable `text` of one character is that character (Shift
//   and the keyboard layout are already in it); when `text` is empty, a key
//   of the printable ASCII range gives its character, a letter in upper case
//   only with Shift;
// - Alt (without Ctrl), Meta, Tab, Delete, the arrows, Home, End, the
//   function keys and modifier keys on their own type nothing.
// Ctrl together with Alt is taken as AltGr and treated like plain input.
std::optional<char32_t> KeyChar(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// KeyChar of the event's key, modifiers and text.
std::optional<char32_t> KeyChar(const QKeyEvent& event);

// Whether the press carries a printable character typed with Alt held
// (with or without Shift): a character nobody meant to type. Ctrl+Alt is
// AltGr, and AltGr characters (which may come without the Alt modifier)
// are no such press.
bool IsTypedWithAlt(Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace tovrate::controls
