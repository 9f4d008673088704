// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The soundtrack's rules: the bitrate scale, the size of a measured file in
// megabytes, and which controls each mode enables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrate {

// The bitrate text (kbit/s) of each scale position, from kBitrateScaleMin up.
inline constexpr auto kBitrateScaleTexts = std::to_array<std::string_view>(
    {"56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"});

// The positions of the bitrate scale: one for each text.
inline constexpr int kBitrateScaleMin = 1;
inline constexpr int kBitrateScaleMax = kBitrateScaleMin + int{kBitrateScaleTexts.size()} - 1;

// The bitrate text of scale position `position` (1 -> "56", 11 -> "320").
// A position outside the scale is taken as its nearest end, as the track bar
// itself would hold it: below 1 gives "56", above 11 gives "320".
std::string_view BitrateScaleText(int position);

// The scale position whose bitrate text is `text` ("128" -> 6), or 0 for a
// text that no position shows.
constexpr int BitrateScalePosition(std::string_view text) {
  for (std::size_t i = 0; i < kBitrateScaleTexts.size(); ++i) {
    if (kBitrateScaleTexts[i] == text) {
      return kBitrateScaleMin + static_cast<int>(i);
    }
  }
  return 0;
}

// The size in whole thousandths of a megabyte of a file of `length` bytes:
// floor((1000 * length + 524287) / 1048576), so an exact half of a thousandth
// is rounded down; exact for every 64-bit length, negative ones included.
std::int64_t FileSizeThousandths(std::int64_t length);

// FileSizeThousandths(length) as decimal text with the current decimal
// separator, at most three decimals, trailing zeros dropped; with a comma:
// 0 -> "0", 1048576 -> "1", 1572864 -> "1,5", 65536 -> "0,062",
// 196608 -> "0,187", -65536 -> "-0,063".
std::string FileSizeText(std::int64_t length);

// Which of the audio controls are enabled in a mode.
struct AudioControlsEnabled {
  bool bitrate_scale;  // TrackBar2
  bool bitrate_text;   // Edit5
  bool browse_button;  // Button4
  bool size_text;      // Edit1
};

inline constexpr AudioControlsEnabled kBitrateModeControls = {true, true, false, false};
inline constexpr AudioControlsEnabled kAudioSizeModeControls = {false, false, true, true};

}  // namespace tovrate
