// The soundtrack: the bitrate scale, the two modes and measuring a file.
#include "base/file_length.h"
#include "calc/audio_source.h"
#include "ui/unit1.h"

namespace tovrate::ui {

void TForm1::TrackBar2Change() {
  Edit5->SetText(std::string(BitrateScaleText(TrackBar2->Position())));
}

void TForm1::EnableAudioControls(const AudioControlsEnabled& enabled) {
  TrackBar2->setEnabled(enabled.bitrate_scale);
  Edit5->setEnabled(enabled.bitrate_text);
  Button4->setEnabled(enabled.browse_button);
  Edit1->setEnabled(enabled.size_text);
}

void TForm1::RadioButton1Click() {
  EnableAudioControls(kBitrateModeControls);
  RadioButton2->SetChecked(false);
}

void TForm1::RadioButton2Click() {
  EnableAudioControls(kAudioSizeModeControls);
  RadioButton1->SetChecked(false);
}

void TForm1::Button4Click() {
  if (!OpenDialog1->Execute()) {
    return;
  }
  // A failed measurement raises its error here and leaves Edit1 as it was.
  const std::int64_t length = MeasureFileLength(OpenDialog1->FileName());
  Edit1->SetText(FileSizeText(length));
}

}  // namespace tovrate::ui
