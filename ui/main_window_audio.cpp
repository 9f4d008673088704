// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The soundtrack: the bitrate scale, the two modes and measuring a file,
// chosen through the browse button or dropped onto the audio group.
#include "base/file_length.h"
#include "calc/audio_source.h"
#include "calc/calc_texts.h"
#include "ui/calc_texts_shown.h"
#include "ui/main_window.h"

namespace tovrate::ui {

void TMainWindow::AudioBitrateScaleChange() {
  audioBitrateField->SetText(std::string(BitrateScaleText(audioBitrateScale->Position())));
}

void TMainWindow::EnableAudioControls(const AudioControlsEnabled& enabled) {
  audioBitrateScale->setEnabled(enabled.bitrate_scale);
  audioBitrateField->setEnabled(enabled.bitrate_text);
  browseButton->setEnabled(enabled.browse_button);
  audioSizeField->setEnabled(enabled.size_text);
}

void TMainWindow::BitrateModeClick() {
  EnableAudioControls(kBitrateModeControls);
  audioSizeModeButton->SetChecked(false);
}

void TMainWindow::AudioSizeModeClick() {
  EnableAudioControls(kAudioSizeModeControls);
  bitrateModeButton->SetChecked(false);
}

void TMainWindow::BrowseClick() {
  if (!audioFileDialog->Execute()) {
    return;
  }
  TakeAudioFile(audioFileDialog->FileName());
}

void TMainWindow::TakeAudioFile(const std::string& path) {
  // A failed measurement raises its error here and leaves audioSizeField as it was.
  const std::int64_t length = MeasureFileLength(path);
  ShowAudioSize(FileSizeText(length));
}

void TMainWindow::AudioFileDropped(const std::string& path) {
  // The mode the browse button works in, as though it had been clicked.
  if (!audioSizeModeButton->Checked()) {
    audioSizeModeButton->SetChecked(true);
    AudioSizeModeClick();
  }
  TakeAudioFile(path);
}

void TMainWindow::ShowAudioSize(const std::string& text) {
  audioSizeField->SetText(text);
  audioSizeGiven = true;
}

void TMainWindow::ShowNoAudioFile() {
  audioSizeField->SetText(CalcText(kNoFileText));
  audioSizeGiven = false;
}

}  // namespace tovrate::ui
