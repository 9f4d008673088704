// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The interface through which CalculateBitrate reads its inputs from the
// window and acts on it. The main window implements it over its controls;
// an in-memory implementation serves the command line and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/calc_inputs.h"

namespace tovrate {

// The tone of the report's text: the normal report, or the warning that
// replaces it. The window chooses the colours.
enum class TReportTone { kNormal, kWarning };

// The calculation's warnings: what it found, and the text the box shows.
enum class TWarningKind { kZeroLength, kNoFile, kOversize };
struct TWarning {
  TWarningKind kind;
  std::string text;
};

class TCalcWindow {
 public:
  virtual ~TCalcWindow() = default;

  // The values of the hours, minutes and seconds fields: each field's text
  // read by the duration value rule (0 for a text that is no whole number).
  virtual std::int32_t GetHours() = 0;
  virtual std::int32_t GetMinutes() = 0;
  virtual std::int32_t GetSeconds() = 0;
  // The target-size text, unaltered.
  virtual std::string GetTargetSizeText() = 0;
  virtual TAudioMode GetAudioMode() = 0;
  // The audio bitrate text (kbit/s) and the audio size text (MB); no size
  // while no audio file has been measured.
  virtual std::string GetAudioBitrateText() = 0;
  virtual std::optional<std::string> GetAudioSizeText() = 0;

  // Writes the three values as decimal text, in this order, without clamping;
  // afterwards the three reads give these numbers.
  virtual void SetDuration(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) = 0;
  // Gives the audio size; afterwards GetAudioSizeText gives `text`.
  virtual void SetAudioSizeText(const std::string& text) = 0;
  // Replaces the whole report; the empty text clears it.
  virtual void SetReportText(const std::string& text) = 0;
  // The tone of the report's text.
  virtual void SetReportTone(TReportTone tone) = 0;
  // Appends one line to the report; the empty text gives an empty line.
  virtual void AddReportLine(const std::string& text) = 0;
  // Shows the warning box with the warning's text and returns when the user
  // has closed it.
  virtual void ShowWarning(const TWarning& warning) = 0;
  // Moves the keyboard focus to the hours field.
  virtual void FocusHours() = 0;
};

}  // namespace tovrate
