// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The names that screen readers speak for the controls, from the captions
// that describe them, and the scale's position as the bitrate it stands for.
#include "base/int_text.h"
#include "calc/audio_source.h"
#include "ui/main_window.h"
#include "ui/main_window_texts.h"

namespace tovrate::ui {

namespace {

// Names a spin edit and its two arrows after it.
void NameSpinEdit(controls::TSpinEdit& field, std::string_view name) {
  const std::string whole(name);
  field.SetAccessibleName(whole);
  field.SetArrowNames(whole + std::string(kUpArrowNameSuffix),
                      whole + std::string(kDownArrowNameSuffix));
}

}  // namespace

void TMainWindow::ApplyAccessibleNames() {
  NameSpinEdit(*hoursField, kHoursFieldName);
  NameSpinEdit(*minutesField, kMinutesFieldName);
  NameSpinEdit(*secondsField, kSecondsFieldName);
  lengthLabel->setBuddy(hoursField);

  bitrateModeButton->SetAccessibleName(std::string(kBitrateModeButtonName));
  audioBitrateScale->SetAccessibleName(std::string(kAudioBitrateScaleName));
  audioBitrateScale->SetPositionMeaning(
      [](int position) { return ParseInt32OrDefault(BitrateScaleText(position), 0); },
      std::string(kScaleValueUnit));
  audioBitrateField->SetAccessibleName(std::string(kAudioBitrateFieldName));
  audioSizeModeButton->SetAccessibleName(std::string(kAudioSizeModeButtonName));
  browseButton->SetAccessibleName(std::string(kBrowseButtonName));
  audioSizeField->SetAccessibleName(std::string(kAudioSizeFieldName));

  targetSizeBox->SetAccessibleName(std::string(kTargetSizeBoxName));
  targetSizeLabel->setBuddy(targetSizeBox);

  indicatorHelpButton->SetAccessibleName(std::string(kIndicatorHelpButtonName));
  indicatorSwitch->SetAccessibleName(std::string(kIndicatorSwitchName));
  NameSpinEdit(*blinkIntervalField, kBlinkIntervalFieldName);
  blinkIntervalLabel->setBuddy(blinkIntervalField);
  // The word wrap breaks the caption; the name keeps it whole.
  rememberBox->SetAccessibleName(std::string(kRememberBoxName));

  // The push buttons are named by their captions.
  reportBox->SetAccessibleName(std::string(kReportBoxName));
}

}  // namespace tovrate::ui
