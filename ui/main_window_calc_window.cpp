// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The start button: the calculation over the main window's controls.
#include "calc/calc_texts.h"
#include "calc/calculate_bitrate.h"
#include "controls/color.h"
#include "controls/message_box.h"
#include "ui/calc_texts_shown.h"
#include "ui/main_window.h"

namespace tovrate::ui {

namespace {

// The main window as the calculation sees it.
class CalcWindowAdapter : public TCalcWindow {
 public:
  explicit CalcWindowAdapter(TMainWindow& window) : window_(window) {}

  std::int32_t GetHours() override { return window_.hoursField->Value(); }
  std::int32_t GetMinutes() override { return window_.minutesField->Value(); }
  std::int32_t GetSeconds() override { return window_.secondsField->Value(); }
  std::string GetTargetSizeText() override { return window_.targetSizeBox->Text(); }
  TAudioMode GetAudioMode() override {
    if (window_.bitrateModeButton->Checked()) {
      return TAudioMode::amBitrate;
    }
    if (window_.audioSizeModeButton->Checked()) {
      return TAudioMode::amAudioSize;
    }
    return TAudioMode::amNone;
  }
  std::string GetAudioBitrateText() override { return window_.audioBitrateField->Text(); }
  std::optional<std::string> GetAudioSizeText() override {
    if (!window_.audioSizeGiven) {
      return std::nullopt;
    }
    return window_.audioSizeField->Text();
  }

  void SetDuration(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) override {
    // Each write runs the field's change handler.
    window_.hoursField->SetValue(hours);
    window_.minutesField->SetValue(minutes);
    window_.secondsField->SetValue(seconds);
  }
  void SetAudioSizeText(const std::string& text) override { window_.ShowAudioSize(text); }
  void SetReportText(const std::string& text) override {
    window_.reportBox->SetText(CalcText(text));
  }
  void SetReportTone(TReportTone tone) override {
    window_.reportBox->SetFontColor(tone == TReportTone::kWarning ? controls::clRed
                                                                  : controls::clBlack);
  }
  void AddReportLine(const std::string& text) override {
    window_.reportBox->AddLine(ReportLineText(text));
  }
  void ShowWarning(const TWarning& warning) override {
    controls::ShowMessageBox(CalcText(warning.text), CalcText(kWarningTitle),
                             controls::MB_ICONWARNING);
  }
  void FocusHours() override { window_.hoursField->SetFocus(); }

 private:
  TMainWindow& window_;
};

}  // namespace

void TMainWindow::StartClick() {
  CalcWindowAdapter window(*this);
  CalculateBitrate(window);
  // The focus is in the hours field now; the result is heard all the same.
  reportBox->AnnounceText();
}

}  // namespace tovrate::ui
