// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/calc_texts_shown.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>
#include <array>

#include "calc/calc_texts.h"

namespace tovrate::ui {

namespace {

// One of the rules' texts and the same text as Qt's translation system
// reads it (lupdate takes only literals).
struct MarkedText {
  // The constant as calc/ writes it, and the key CalcText and ReportLineText compare with.
  std::string_view text;
  // QT_TRANSLATE_NOOP expands to the bare literal, so this is the untranslated text and can be
  // compared with `text` at compile time.
  std::string_view marked;
};

// CalcText looks for a whole text here, so a rule's text without a row is shown untranslated.
constexpr auto kMarkedTexts = std::to_array<MarkedText>({
    {kWarningTitle, QT_TRANSLATE_NOOP("Calc", "Tovrate - Ошибка")},
    {kZeroLengthWarning,
     QT_TRANSLATE_NOOP(
         "Calc",
         "Продолжительность равна нулю!\rНеобходимая продолжительность: как минимум 1 секунда")},
    {kZeroLengthReport, QT_TRANSLATE_NOOP("Calc", "Введите верные значения продолжительности!")},
    {kNoFileWarning, QT_TRANSLATE_NOOP("Calc",
                                       "Файл аудио не выбран!\rНажмите на кнопку \"...\" и "
                                       "выберите аудиофайл\r\rПодставлен псевдо-файл размером 80 "
                                       "Мб!\rТребуется перерасчет!!!")},
    {kOversizeWarning,
     QT_TRANSLATE_NOOP(
         "Calc", "Неверные данные!\rРазмер звукового файла превышает размер желаемого файла")},
    {kNoFileText, QT_TRANSLATE_NOOP("Calc", "Нет файла")},
    {kCustomSizeLabel, QT_TRANSLATE_NOOP("Calc", "Произвольно")},
    {kTargetSizePresets[0].label, QT_TRANSLATE_NOOP("Calc", "1xCD 650 Мб")},
    {kTargetSizePresets[1].label, QT_TRANSLATE_NOOP("Calc", "1xCD 700 Мб")},
    {kTargetSizePresets[2].label, QT_TRANSLATE_NOOP("Calc", "1xCD 800 Мб")},
    {kTargetSizePresets[3].label, QT_TRANSLATE_NOOP("Calc", "1xCD 870 Мб")},
    {kTargetSizePresets[4].label, QT_TRANSLATE_NOOP("Calc", "2xCD 650 Мб")},
    {kTargetSizePresets[5].label, QT_TRANSLATE_NOOP("Calc", "2xCD 700 Мб")},
    {kTargetSizePresets[6].label, QT_TRANSLATE_NOOP("Calc", "2xCD 800 Мб")},
});

// The report's labels, which begin its lines.
constexpr auto kMarkedLabels = std::to_array<MarkedText>({
    {kLengthLabel, QT_TRANSLATE_NOOP("Calc", "Длина видео (сек): ")},
    {kTotalSizeLabel, QT_TRANSLATE_NOOP("Calc", "Размер файла (Мб): ")},
    {kAudioSizeLabel, QT_TRANSLATE_NOOP("Calc", "Размер аудио (Мб): ")},
    {kVideoSizeLabel, QT_TRANSLATE_NOOP("Calc", "Размер видео (Мб): ")},
    {kBitrateLabel, QT_TRANSLATE_NOOP("Calc", "БИТРЕЙТ  (кбит/с): ")},
});

// Compares each constant with its marked literal at compile time. A changed constant would
// otherwise be looked up under a key the translations do not hold, and its text would silently
// stay untranslated.
template <std::size_t size>
constexpr bool EachMarkedAsWritten(const std::array<MarkedText, size>& texts) {
  return std::all_of(texts.begin(), texts.end(),
                     [](const MarkedText& text) { return text.text == text.marked; });
}
static_assert(EachMarkedAsWritten(kMarkedTexts) && EachMarkedAsWritten(kMarkedLabels),
              "a text of calc/calc_texts.h changed: mark it here as it is written there");
// The presets are marked by index, 0 to 6. The check above sees only rows that exist, so it would
// miss an eighth preset, whose label CalcText would then return as it is.
static_assert(kTargetSizePresets.size() == 7, "each preset's disc label is marked here");

// The copy into a std::string supplies the terminating null that translate() needs and a
// string_view does not promise. Where no translation is installed, translate() gives back the
// source text.
std::string Translated(std::string_view text) {
  return QCoreApplication::translate("Calc", std::string(text).c_str()).toStdString();
}

}  // namespace

std::string CalcText(std::string_view text) {
  const auto* found = std::find_if(kMarkedTexts.begin(), kMarkedTexts.end(),
                                   [&](const MarkedText& marked) { return marked.text == text; });
  return found == kMarkedTexts.end() ? std::string(text) : Translated(text);
}

// Matches only the start of the line, since the number after the label varies. No label begins
// another, so the order of the table does not matter.
std::string ReportLineText(std::string_view line) {
  for (const MarkedText& label : kMarkedLabels) {
    if (line.starts_with(label.text)) {
      // The label's closing space belongs to the label: "Длина видео (сек): 90" leaves just "90"
      // from substr, so a translation has to bring its own space.
      return Translated(label.text) + std::string(line.substr(label.text.size()));
    }
  }
  return std::string(line);
}

}  // namespace tovrate::ui
