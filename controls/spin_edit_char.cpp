// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/spin_edit_char.h"

#include "controls/key_char.h"

namespace tovrate::controls {

// Tests the characters of a number first and control characters second, so Enter and letters fail
// both unless decimal_separator equals them.
bool SpinEditAcceptsChar(char32_t ch, char32_t decimal_separator) {
  if ((ch >= U'0' && ch <= U'9') || ch == U'+' || ch == U'-' || ch == decimal_separator) {
    return true;
  }
  return ch < kFirstPrintable && ch != kEnterChar;
}

}  // namespace tovrate::controls
