// An in-memory calculation window that records every call, in order, as
// "Name(argument)" strings.
#pragma once

#include <string>
#include <vector>

#include "calc/memory_calc_window.h"

namespace tovrate {

class RecordingWindow : public TMemoryCalcWindow {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> warnings;
  int focus_moves = 0;

  std::int32_t GetHours() override { return Log("GetHours", TMemoryCalcWindow::GetHours()); }
  std::int32_t GetMinutes() override { return Log("GetMinutes", TMemoryCalcWindow::GetMinutes()); }
  std::int32_t GetSeconds() override { return Log("GetSeconds", TMemoryCalcWindow::GetSeconds()); }
  std::string GetTargetSizeText() override { return Log("GetTargetSizeText", target_size_text); }
  TAudioMode GetAudioMode() override { return Log("GetAudioMode", audio_mode); }
  std::string GetAudioBitrateText() override {
    return Log("GetAudioBitrateText", audio_bitrate_text);
  }
  std::string GetAudioSizeText() override { return Log("GetAudioSizeText", audio_size_text); }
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
  void ShowWarning(const std::string& text) override {
    calls.push_back("ShowWarning");
    warnings.push_back(text);
    TMemoryCalcWindow::ShowWarning(text);
  }
  void FocusHours() override {
    calls.push_back("FocusHours");
    ++focus_moves;
  }

 private:
  template <class T>
  T Log(const char* name, T value) {
    calls.push_back(name);
    return value;
  }
};

}  // namespace tovrate
