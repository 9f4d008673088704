// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The texts of the rules: the warnings, the zero-length report text, the
// report labels, the audio-size box's no-file text, and the target-size
// box's presets with their disc labels. "\r" is one line break in a message
// box.
#pragma once

#include <array>
#include <string_view>

namespace tovrate {

inline constexpr std::string_view kWarningTitle = "Tovrate - Ошибка";

inline constexpr std::string_view kZeroLengthWarning =
    "Продолжительность равна нулю!\rНеобходимая продолжительность: как минимум 1 секунда";
inline constexpr std::string_view kZeroLengthReport = "Введите верные значения продолжительности!";
inline constexpr std::string_view kNoFileWarning =
    "Файл аудио не выбран!\rНажмите на кнопку \"...\" и выберите аудиофайл\r\r"
    "Подставлен псевдо-файл размером 80 Мб!\rТребуется перерасчет!!!";
inline constexpr std::string_view kNoFileReplacement = "80";
inline constexpr std::string_view kOversizeWarning =
    "Неверные данные!\rРазмер звукового файла превышает размер желаемого файла";

inline constexpr std::string_view kLengthLabel = "Длина видео (сек): ";
inline constexpr std::string_view kTotalSizeLabel = "Размер файла (Мб): ";
inline constexpr std::string_view kAudioSizeLabel = "Размер аудио (Мб): ";
inline constexpr std::string_view kVideoSizeLabel = "Размер видео (Мб): ";
inline constexpr std::string_view kBitrateLabel = "БИТРЕЙТ  (кбит/с): ";

// The audio-size box's text while no file has been measured.
inline constexpr std::string_view kNoFileText = "Нет файла";

// One entry of the target-size box's list and the disc label that belongs to
// it.
struct TargetSizePreset {
  std::string_view text;
  std::string_view label;
};

// The list, in the order the box shows it (positions 0 to 6).
inline constexpr auto kTargetSizePresets = std::to_array<TargetSizePreset>({
    {"650", "1xCD 650 Мб"},
    {"700", "1xCD 700 Мб"},
    {"800", "1xCD 800 Мб"},
    {"870", "1xCD 870 Мб"},
    {"1300", "2xCD 650 Мб"},
    {"1400", "2xCD 700 Мб"},
    {"1600", "2xCD 800 Мб"},
});

// The label of every size that is no preset.
inline constexpr std::string_view kCustomSizeLabel = "Произвольно";

}  // namespace tovrate
