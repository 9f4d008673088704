// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A calculation window that holds its inputs in memory: the command line's
// window, and the base of the tests' recording window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/calc_inputs.h"
#include "calc/calc_window.h"

namespace tovrate {

class TMemoryCalcWindow : public TCalcWindow {
 public:
  // What the window's fields hold; the calculation's corrections write here.
  CalcInputs inputs;

  // The report box: its lines and its text's tone, none until the
  // calculation sets one.
  std::vector<std::string> report_lines;
  std::optional<TReportTone> report_tone;

  // Called by ShowWarning with the warning; none by default.
  std::function<void(const TWarning&)> on_warning;

  std::int32_t GetHours() override;
  std::int32_t GetMinutes() override;
  std::int32_t GetSeconds() override;
  std::string GetTargetSizeText() override { return inputs.target_size_text; }
  TAudioMode GetAudioMode() override { return inputs.audio_mode; }
  std::string GetAudioBitrateText() override { return inputs.audio_bitrate_text; }
  std::optional<std::string> GetAudioSizeText() override { return inputs.audio_size_text; }
  void SetDuration(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) override;
  void SetAudioSizeText(const std::string& text) override { inputs.audio_size_text = text; }
  // Splits the text into lines (SplitLines).
  void SetReportText(const std::string& text) override;
  void SetReportTone(TReportTone tone) override { report_tone = tone; }
  void AddReportLine(const std::string& text) override { report_lines.push_back(text); }
  void ShowWarning(const TWarning& warning) override;
  void FocusHours() override {}
};

}  // namespace tovrate
