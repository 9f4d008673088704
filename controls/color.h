// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Colours as the window names them: fixed ones as 0xRRGGBB, system ones as a
// role of the desktop's palette.
#pragma once

#include <cstdint>

namespace tovrate::controls {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clCream = 0xFFFBF0;

// System colours carry this bit and follow the user's colour scheme: a
// control given one keeps the application palette's colour for that role,
// in every colour group, so that it also greys out when disabled.
inline constexpr TColor kSystemColorBit = 0x80000000u;
inline constexpr TColor clWindowText = kSystemColorBit | 8;

constexpr bool IsSystemColor(TColor color) {
  return (color & kSystemColorBit) != 0;
}

}  // namespace tovrate::controls
