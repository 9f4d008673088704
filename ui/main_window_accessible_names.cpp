// The names that screen readers speak for the controls, from the captions
// that describe them, and the scale's position as the bitrate it stands for.
#include "base/int_text.h"
#include "calc/audio_source.h"
#include "ui/main_window.h"

namespace tovrate::ui {

void TMainWindow::ApplyAccessibleNames() {
  hoursField->SetAccessibleName("Часы");
  minutesField->SetAccessibleName("Минуты");
  secondsField->SetAccessibleName("Секунды");
  lengthLabel->setBuddy(hoursField);

  bitrateModeButton->SetAccessibleName("Битрейт аудио (кбит/с)");
  audioBitrateScale->SetAccessibleName("Шкала битрейта аудио (кбит/с)");
  audioBitrateScale->SetPositionMeaning(
      [](int position) { return ParseInt32OrDefault(BitrateScaleText(position), 0); }, "кбит/с");
  audioBitrateField->SetAccessibleName("Текущее значение битрейта аудио (кбит/с)");
  audioSizeModeButton->SetAccessibleName("Размер аудио (Мб)");
  browseButton->SetAccessibleName("Выбрать аудиофайл");
  audioSizeField->SetAccessibleName("Размер выбранного аудиофайла (Мб)");

  targetSizeBox->SetAccessibleName("Желаемый размер в Мб");
  targetSizeLabel->setBuddy(targetSizeBox);

  indicatorHelpButton->SetAccessibleName("Справка об индикаторе");
  indicatorSwitch->SetAccessibleName("Мигать Scroll Lock");
  blinkIntervalField->SetAccessibleName("Частота мигания (сек)");
  blinkIntervalLabel->setBuddy(blinkIntervalField);
  // The word wrap breaks the caption; the name keeps it whole.
  rememberBox->SetAccessibleName("Помнить настройки");

  // The push buttons are named by their captions.
  reportBox->SetAccessibleName("Результат расчёта");
}

}  // namespace tovrate::ui
