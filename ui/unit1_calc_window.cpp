// The calculation window over the main window's controls.
#include "calc/calc_texts.h"
#include "controls/message_box.h"
#include "ui/unit1.h"

namespace tovrate::ui {

std::int32_t TForm1::GetHours() {
  return SpinEdit1->Value();
}
std::int32_t TForm1::GetMinutes() {
  return SpinEdit2->Value();
}
std::int32_t TForm1::GetSeconds() {
  return SpinEdit3->Value();
}

// Reads the box's text and not its chosen preset, so a size typed by hand counts as well.
std::string TForm1::GetTargetSizeText() {
  return ComboBox1->Text();
}

// RadioButton1 is asked first, so the bitrate mode wins if both buttons are ever checked.
TAudioMode TForm1::GetAudioMode() {
  if (RadioButton1->Checked()) {
    return TAudioMode::amBitrate;
  }
  if (RadioButton2->Checked()) {
    return TAudioMode::amAudioSize;
  }
  return TAudioMode::amNone;
}

// Edit5 is read-only; TrackBar2Change keeps its text in step with the scale.
std::string TForm1::GetAudioBitrateText() {
  return Edit5->Text();
}
std::string TForm1::GetAudioSizeText() {
  return Edit1->Text();
}

void TForm1::SetDuration(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
  // Each write runs the field's change handler.
  SpinEdit1->SetValue(hours);
  // The change rule can rewrite a field during its write, so GetMinutes may afterwards return
  // another number than the one passed in.
  SpinEdit2->SetValue(minutes);
  SpinEdit3->SetValue(seconds);
}

void TForm1::SetAudioSizeText(const std::string& text) {
  Edit1->SetText(text);
}
// Replaces the whole report, whereas AddReportLine adds to what is there.
void TForm1::SetReportText(const std::string& text) {
  RichEdit1->SetText(text);
}
void TForm1::SetReportTone(TReportTone tone) {
  // Tones other than kWarning give black, which also clears the red of an earlier warning.
  RichEdit1->SetFontColor(tone == TReportTone::kWarning ? clRed : clBlack);
}
void TForm1::AddReportLine(const std::string& text) {
  RichEdit1->AddLine(text);
}

void TForm1::ShowWarning(const std::string& text) {
  ShowMessageBox(text, std::string(kWarningTitle), MB_ICONWARNING);
}

void TForm1::FocusHours() {
  SpinEdit1->setFocus(Qt::OtherFocusReason);
}

}  // namespace tovrate::ui
