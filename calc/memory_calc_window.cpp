#include "calc/memory_calc_window.h"

#include "base/lines.h"
#include "calc/duration_field.h"

namespace tovrate {

std::int32_t TMemoryCalcWindow::GetHours() {
  return DurationValue(hours_text);
}
std::int32_t TMemoryCalcWindow::GetMinutes() {
  return DurationValue(minutes_text);
}
std::int32_t TMemoryCalcWindow::GetSeconds() {
  return DurationValue(seconds_text);
}

void TMemoryCalcWindow::SetDuration(std::int32_t hours, std::int32_t minutes,
                                    std::int32_t seconds) {
  hours_text = std::to_string(hours);
  minutes_text = std::to_string(minutes);
  seconds_text = std::to_string(seconds);
}

void TMemoryCalcWindow::SetReportText(const std::string& text) {
  report_lines = SplitLines(text);
}

void TMemoryCalcWindow::ShowWarning(const std::string& text) {
  if (on_warning) {
    on_warning(text);
  }
}

}  // namespace tovrate
