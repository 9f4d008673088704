// The calculation's inputs with the values a fresh window starts with. The
// window's layout, the settings file's defaults, the in-memory window and the
// command line all start from here.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovrate {

struct CalcInputs {
  // The film's length, as the hours, minutes and seconds fields hold it.
  std::int32_t hours = 1;
  std::int32_t minutes = 30;
  std::int32_t seconds = 0;
  // The target size in MB, as typed into the size box.
  std::string_view target_size_text = "700";
  // The soundtrack's bitrate in kbit/s, as the bitrate field shows it.
  std::string_view audio_bitrate_text = "128";
};

// The start values.
inline constexpr CalcInputs kStartInputs{};

}  // namespace tovrate
