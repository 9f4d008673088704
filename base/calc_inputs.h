// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The calculation's inputs, declared once. The window's layout and the
// settings file's defaults take the start values; the in-memory window and
// the command line each hold one CalcInputs. A new input is a field of
// CalcInputs, with its start value, and where an error can come from it, a
// CalcInput that names it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/int_text.h"

namespace tovrate {

// Which soundtrack radio button is selected.
enum class TAudioMode { amBitrate, amAudioSize, amNone };

// The start values, in the types the window's controls and the settings
// file take them.
struct StartValues {
  // The film's length, as the hours, minutes and seconds fields hold it.
  std::int32_t hours = 1;
  std::int32_t minutes = 30;
  std::int32_t seconds = 0;
  // The target size in MB, as typed into the size box.
  std::string_view target_size_text = "700";
  // The soundtrack's bitrate in kbit/s, as the bitrate field shows it.
  std::string_view audio_bitrate_text = "128";
};

inline constexpr StartValues kStartInputs{};

// The inputs as a window's fields hold them, before the calculation reads
// them: the duration texts are read by the duration fields' value rule, the
// number texts by TextToNumber.
struct CalcInputs {
  std::string hours_text = Int32ToText(kStartInputs.hours);
  std::string minutes_text = Int32ToText(kStartInputs.minutes);
  std::string seconds_text = Int32ToText(kStartInputs.seconds);
  std::string target_size_text{kStartInputs.target_size_text};
  TAudioMode audio_mode = TAudioMode::amBitrate;
  std::string audio_bitrate_text{kStartInputs.audio_bitrate_text};
  // The soundtrack's size in MB; none while no audio file has been measured
  // (the window then shows its no-file text).
  std::optional<std::string> audio_size_text;
};

// The inputs an error can come from.
enum class CalcInput { kTargetSize, kAudioBitrate, kAudioSize, kAudioFile };

}  // namespace tovrate
