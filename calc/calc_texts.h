// The calculation's fixed texts: warnings, the zero-length report text and
// the report labels. "\r" is one line break in a message box.
#pragma once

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

}  // namespace tovrate
