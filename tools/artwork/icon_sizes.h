// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The sizes of the program's icons.
#pragma once

#include <array>

namespace tovrate::artwork {

// The window icon's pictures, each written as icon-<size>.png.
inline constexpr std::array<int, 8> kWindowIconSizes = {16, 24, 32, 48, 64, 72, 96, 128};

// The application icon's sizes; each is stored at 4, 8, 24 and 32 bpp.
inline constexpr std::array<int, 2> kApplicationIconSizes = {16, 32};
inline constexpr std::array<int, 4> kApplicationIconDepths = {4, 8, 24, 32};

}  // namespace tovrate::artwork
