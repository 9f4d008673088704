// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/calculate_bitrate.h"

#include <string>

#include "base/checked_float.h"
#include "base/number_text.h"
#include "calc/audio_source.h"
#include "calc/calc_texts.h"

namespace tovrate {

namespace {

// Turns the window's texts into a video bitrate: sizes become kilobits, the audio share is
// subtracted from the target size, and the rest is divided by the length in seconds.
// CalculateBitrate repeats whole passes of ReadPass and ends with WriteReport. Corrections are
// kept only in the window, so a pass sees them by reading it again.
constexpr long double kKilobitsPerMegabyte = 1024.0L * 8.0L;

// The sizes of one pass, in kilobits, and the length in seconds.
struct Pass {
  double length;
  double total;
  double audio;
  double video;
};

// Megabytes -> kilobits: x 1024, then x 8, rounded to double once formed.
double MegabytesToKilobits(const std::string& text, CalcInput input) {
  return FormDouble(TextToNumber(text, input) * 1024 * 8);
}

// Converts the target size before the audio text, so when neither is a number the error names the
// target.
Pass ReadPass(TCalcWindow& window, TAudioMode mode) {
  Pass pass;
  const std::int32_t hours = window.GetHours();
  const std::int32_t minutes = window.GetMinutes();
  const std::int32_t seconds = window.GetSeconds();
  pass.length = DurationSeconds(hours, minutes, seconds);
  pass.total = MegabytesToKilobits(window.GetTargetSizeText(), CalcInput::kTargetSize);
  if (mode == TAudioMode::amBitrate) {
    // 128 kbit/s over 5400 s gives 691200 kilobits.
    pass.audio = FormDouble(TextToNumber(window.GetAudioBitrateText(), CalcInput::kAudioBitrate) *
                            pass.length);
  } else {
    // A window that gives no size after the no-file replacement is read as
    // the text it shows.
    pass.audio = MegabytesToKilobits(window.GetAudioSizeText().value_or(std::string(kNoFileText)),
                                     CalcInput::kAudioSize);
  }
  pass.video = CheckedSubtract(pass.total, pass.audio);
  return pass;
}

std::string Line(std::string_view label, long double value) {
  std::string line(label);
  line += NumberToText(value);
  return line;
}

void WriteReport(TCalcWindow& window, const Pass& pass) {
  // A zero-length pass leaves its warning tone and text behind; both are replaced here.
  window.SetReportTone(TReportTone::kNormal);
  window.SetReportText("");
  window.AddReportLine(Line(kLengthLabel, pass.length));
  window.AddReportLine(Line(kTotalSizeLabel, pass.total / kKilobitsPerMegabyte));
  window.AddReportLine(Line(kAudioSizeLabel, pass.audio / kKilobitsPerMegabyte));
  window.AddReportLine(Line(kVideoSizeLabel, pass.video / kKilobitsPerMegabyte));
  window.AddReportLine("");
  // The length is never zero here, since the caller restarts such a pass. 700 MB with 128 kbit/s
  // audio over 1:30:00 gives 5043200 / 5400 = 933.9, shown as 933.
  const double bitrate = CheckedDivide(pass.video, pass.length);
  window.AddReportLine(Line(kBitrateLabel, static_cast<long double>(TruncToInt64(bitrate))));
  // Equal sizes warn too, as nothing is left for the video.
  if (!(pass.total > pass.audio)) {
    window.ShowWarning({TWarningKind::kOversize, std::string(kOversizeWarning)});
  }
}

}  // namespace

double DurationSeconds(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
  // Signed overflow would be undefined, so the product is formed unsigned: 596524 hours give
  // -2147480896.
  const auto wrap = [](std::int32_t value, std::uint32_t factor) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * factor);
  };
  return static_cast<double>(wrap(hours, 3600)) + static_cast<double>(wrap(minutes, 60)) +
         static_cast<double>(seconds);
}

void CalculateBitrate(TCalcWindow& window) {
  window.SetReportText("");
  for (;;) {
    const TAudioMode mode = window.GetAudioMode();
    if (mode == TAudioMode::amNone) {
      break;
    }
    // Must precede ReadPass, which then reads the replacement in the same pass.
    if (mode == TAudioMode::amAudioSize && !window.GetAudioSizeText()) {
      window.ShowWarning({TWarningKind::kNoFile, std::string(kNoFileWarning)});
      window.SetAudioSizeText(std::string(kNoFileReplacement));
    }
    const Pass pass = ReadPass(window, mode);
    if (pass.length == 0) {
      // The zero-length correction, then the whole pass again with 1:30:00.
      window.ShowWarning({TWarningKind::kZeroLength, std::string(kZeroLengthWarning)});
      window.SetDuration(1, 30, 0);
      window.SetReportTone(TReportTone::kWarning);
      window.SetReportText(std::string(kZeroLengthReport));
      // The corrected length is 5400, so the next pass gets beyond this check.
      continue;
    }
    WriteReport(window, pass);
    break;
  }
  window.FocusHours();
}

}  // namespace tovrate
