// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/memory_calc_window.h"

#include "base/lines.h"
#include "calc/duration_field.h"

namespace tovrate {

// Keeps the durations as text and parses them on each read, so the calculation sees the same value
// rule as the duration fields, and a correction written by SetDuration is found by the next read.
// Reports become plain lines, and warnings go to an optional callback.
std::int32_t TMemoryCalcWindow::GetHours() {
  return DurationValue(inputs.hours_text);
}
std::int32_t TMemoryCalcWindow::GetMinutes() {
  return DurationValue(inputs.minutes_text);
}
std::int32_t TMemoryCalcWindow::GetSeconds() {
  return DurationValue(inputs.seconds_text);
}

void TMemoryCalcWindow::SetDuration(std::int32_t hours, std::int32_t minutes,
                                    std::int32_t seconds) {
  inputs.hours_text = DurationValueText(hours);
  inputs.minutes_text = DurationValueText(minutes);
  inputs.seconds_text = DurationValueText(seconds);
}

void TMemoryCalcWindow::SetReportText(const std::string& text) {
  report_lines = SplitLines(text);
}

void TMemoryCalcWindow::ShowWarning(const TWarning& warning) {
  // Calling an empty std::function would throw, so without a callback the warning is dropped.
  if (on_warning) {
    on_warning(warning);
  }
}

}  // namespace tovrate
