// Colours as the window names them, 0xRRGGBB.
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

}  // namespace tovrate::controls
