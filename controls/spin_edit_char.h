// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The spin edit's own check of a typed character, before the window's
// handler sees it.
#pragma once

namespace tovrate::controls {

// True for the digits, "+", "-", `decimal_separator` and the control
// characters below 32 other than Enter (13). False means the character is
// refused with the alert sound.
bool SpinEditAcceptsChar(char32_t ch, char32_t decimal_separator);

}  // namespace tovrate::controls
