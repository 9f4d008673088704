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
  const std::string whole = WindowText(name);
  field.SetAccessibleName(whole);
  field.SetArrowNames(whole + WindowText(kUpArrowNameSuffix),
                      whole + WindowText(kDownArrowNameSuffix));
}

}  // namespace

void TMainWindow::ApplyAccessibleNames() {
  NameSpinEdit(*hoursField, kHoursFieldName);
  NameSpinEdit(*minutesField, kMinutesFieldName);
  NameSpinEdit(*secondsField, kSecondsFieldName);
  lengthLabel->setBuddy(hoursField);

  bitrateModeButton->SetAccessibleName(WindowText(kBitrateModeButtonName));
  audioBitrateScale->SetAccessibleName(WindowText(kAudioBitrateScaleName));
  audioBitrateScale->SetPositionMeaning(
      [](int position) { return ParseInt32OrDefault(BitrateScaleText(position), 0); },
      WindowText(kScaleValueUnit));
  audioBitrateField->SetAccessibleName(WindowText(kAudioBitrateFieldName));
  audioSizeModeButton->SetAccessibleName(WindowText(kAudioSizeModeButtonName));
  browseButton->SetAccessibleName(WindowText(kBrowseButtonName));
  audioSizeField->SetAccessibleName(WindowText(kAudioSizeFieldName));

  targetSizeBox->SetAccessibleName(WindowText(kTargetSizeBoxName));
  targetSizeLabel->setBuddy(targetSizeBox);

  indicatorHelpButton->SetAccessibleName(WindowText(kIndicatorHelpButtonName));
  indicatorSwitch->SetAccessibleName(WindowText(kIndicatorSwitchName));
  NameSpinEdit(*blinkIntervalField, kBlinkIntervalFieldName);
  blinkIntervalLabel->setBuddy(blinkIntervalField);
  // The word wrap breaks the caption; the name keeps it whole.
  rememberBox->SetAccessibleName(WindowText(kRememberBoxName));

  // The push buttons are named by their captions.
  reportBox->SetAccessibleName(WindowText(kReportBoxName));
}

}  // namespace tovrate::ui
