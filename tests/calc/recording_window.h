// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// An in-memory calculation window that records the calls that act on the
// window, in order, as "Name(argument)" strings. The reads (Get...) are not
// recorded: the tests pin down the order of what the calculation does to the
// window, and check what it read through the report.
#pragma once

#include <string>
#include <vector>

#include "calc/memory_calc_window.h"

namespace tovrate {

class RecordingWindow : public TMemoryCalcWindow {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> warnings;
  std::vector<TWarningKind> warning_kinds;
  int focus_moves = 0;

  void SetDuration(std::int32_t h, std::int32_t m, std::int32_t s) override {
    calls.push_back("SetDuration(" + std::to_string(h) + "," + std::to_string(m) + "," +
                    std::to_string(s) + ")");
    TMemoryCalcWindow::SetDuration(h, m, s);
  }
  void SetAudioSizeText(const std::string& text) override {
    calls.push_back("SetAudioSizeText(" + text + ")");
    TMemoryCalcWindow::SetAudioSizeText(text);
  }
  void SetReportText(const std::string& text) override {
    calls.push_back("SetReportText(" + text + ")");
    TMemoryCalcWindow::SetReportText(text);
  }
  void SetReportTone(TReportTone tone) override {
    calls.push_back(tone == TReportTone::kWarning ? "SetReportTone(warning)"
                                                  : "SetReportTone(normal)");
    TMemoryCalcWindow::SetReportTone(tone);
  }
  void AddReportLine(const std::string& text) override {
    calls.push_back("AddReportLine(" + text + ")");
    TMemoryCalcWindow::AddReportLine(text);
  }
  void ShowWarning(const TWarning& warning) override {
    calls.push_back("ShowWarning");
    warnings.push_back(warning.text);
    warning_kinds.push_back(warning.kind);
    TMemoryCalcWindow::ShowWarning(warning);
  }
  void FocusHours() override {
    calls.push_back("FocusHours");
    ++focus_moves;
  }
};

}  // namespace tovrate
