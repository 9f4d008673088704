// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The main window's texts: its title, the controls' captions, hints and
// spoken names, and the boxes' texts. "\r" is one line break in a message
// box.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tovrate::ui {

inline constexpr std::string_view kApplicationTitle = "MIRDANE Tovrate v2.2";

// The controls' captions and hints, by the controls' roles.
inline constexpr std::string_view kVideoGroupCaption = "Видео";
inline constexpr std::string_view kLengthLabelCaption = "Длина (ЧЧ:ММ:СС):";
inline constexpr std::string_view kAudioGroupCaption = "Аудио";
inline constexpr std::string_view kBitrateModeButtonCaption = "Битрейт аудио (кбит/с):";
inline constexpr std::string_view kBitrateModeButtonHint =
    "Битрейт аудио-данных (звуковой дорожки). Чем больше значение, тем больше "
    "размер.";
inline constexpr std::string_view kAudioBitrateScaleHint =
    "Перемещайте ползунок для получения оптимального стандартного значения битрейта "
    "аудио.";
inline constexpr std::string_view kAudioBitrateFieldHint = "Текущее значение битрейта аудио.";
inline constexpr std::string_view kAudioSizeModeButtonCaption = "Размер аудио (Мб):";
inline constexpr std::string_view kAudioSizeModeButtonHint =
    "Если у Вас звуковая дорожка сохранена в файл, то выберите этот файл. Программа "
    "просчитает битрейт используя данные о размере файла.";
inline constexpr std::string_view kBrowseButtonHint = "Выберите аудио-файл.";
inline constexpr std::string_view kAudioSizeFieldHint = "Размер выбранного аудио-файла (Мб).";
inline constexpr std::string_view kTargetSizeGroupCaption = "Желаемый размер";
inline constexpr std::string_view kTargetSizeLabelCaption = "Размер в Мб:";
inline constexpr std::string_view kTargetSizeBoxHint =
    "Желаемый размер получаемого фильма (в мегабайтах).";
inline constexpr std::string_view kDiscTitleLabelCaption = "В дисках:";
inline constexpr std::string_view kDiscLabelCaption = "1xCD 700 Мб";
inline constexpr std::string_view kIndicatorGroupCaption = "Индикатор";
inline constexpr std::string_view kIndicatorLampHint = "Индикатор Scroll Lock";
inline constexpr std::string_view kIndicatorOnLabelCaption = "Вкл.";
inline constexpr std::string_view kBlinkIntervalLabelCaption = "Частота мигания (сек):";
inline constexpr std::string_view kIndicatorSwitchHint = "Вкл/Выкл Scroll Lock";
inline constexpr std::string_view kRememberBoxCaption = "Помнить настройки";
inline constexpr std::string_view kStartButtonCaption = "Старт";
inline constexpr std::string_view kHelpButtonCaption = "Справка";
inline constexpr std::string_view kExitButtonCaption = "Выход";
inline constexpr std::string_view kRestoreButtonCaption = "Восстановить";
inline constexpr std::string_view kRestoreNoteCaption =
    "Раз уж ты такой продвинутый, что создал ярлык для файла со свойством \"во весь экран\" то уж "
    "я сделал кнопочку \"Восстановить\" специально для таких продвинутых как ты ;) . Давай, жми и "
    "восстанавливай размер окна так, как это задумал я!!! Ишь ты, блин! Откуда только такие "
    "одаренные берутся?!?! ";

// The names screen readers speak for the controls that a caption does not
// name well enough.
inline constexpr std::string_view kHoursFieldName = "Часы";
inline constexpr std::string_view kMinutesFieldName = "Минуты";
inline constexpr std::string_view kSecondsFieldName = "Секунды";
inline constexpr std::string_view kBitrateModeButtonName = "Битрейт аудио (кбит/с)";
inline constexpr std::string_view kAudioBitrateScaleName = "Шкала битрейта аудио (кбит/с)";
inline constexpr std::string_view kAudioBitrateFieldName =
    "Текущее значение битрейта аудио (кбит/с)";
inline constexpr std::string_view kAudioSizeModeButtonName = "Размер аудио (Мб)";
inline constexpr std::string_view kBrowseButtonName = "Выбрать аудиофайл";
inline constexpr std::string_view kAudioSizeFieldName = "Размер выбранного аудиофайла (Мб)";
inline constexpr std::string_view kTargetSizeBoxName = "Желаемый размер в Мб";
inline constexpr std::string_view kIndicatorHelpButtonName = "Справка об индикаторе";
inline constexpr std::string_view kIndicatorSwitchName = "Мигать Scroll Lock";
inline constexpr std::string_view kBlinkIntervalFieldName = "Частота мигания (сек)";
inline constexpr std::string_view kRememberBoxName = "Помнить настройки";
inline constexpr std::string_view kReportBoxName = "Результат расчёта";
// What follows a spin edit's name in the names of its arrows.
inline constexpr std::string_view kUpArrowNameSuffix = ": больше";
inline constexpr std::string_view kDownArrowNameSuffix = ": меньше";
// The unit of the bitrate that the scale speaks as its value.
inline constexpr std::string_view kScaleValueUnit = "кбит/с";

// The report box's text until the first calculation.
inline constexpr std::string_view kReportIntroduction =
    "В зависимости от введенных Вами данных (желаемый размер файла, длина видео, битрейт аудио) "
    "программа рассчитает желаемый битрейт (килобит/сек) для видеофайла.";

inline constexpr std::string_view kHelpTitle = "Tovrate - Справка";
inline constexpr std::string_view kHelpContactMail = "tovrate@mirdane.example";
inline constexpr std::string_view kHelpContactWeb = "https://mirdane.example/tovrate";

// The help box's text: the description, then the two contacts.
std::string HelpText();

inline constexpr std::string_view kGreetingsTitle = "Секретная зона - GREETZZZ";
inline constexpr std::array<std::string_view, 13> kGreetingsNicknames = {
    "Kvant", "Lisa_M",     "dEMON_Fox", "Borodach", "NightOwl", "Pixel",    "Shurik",
    "Zebra", "Old Ripper", "Nastya",    "KoT",      "Vintik",   "Shpuntik",
};

// The greetings box's text: a header, a blank line, the thirteen nickname
// lines, a blank line and the closing line.
std::string GreetingsText();

// The indicator's help box.
inline constexpr std::string_view kIndicatorHelpTitle = "Новая функция!";
inline constexpr std::string_view kIndicatorHelpText =
    "Новая функция программы - индикатор работы (лампочка Scroll Lock)\r\rРаз уж программа "
    "предназначена для помощи тем, кто кодирует из DVD в DivX, а процесс этот довольно долгий, то "
    "исходя из своего собственного опыта, а именно:\rДолгими ночами, оставляя какой-нибудь фильм "
    "кодироваться и пытаясь в это время спать со включенным монитором (включенным - на случай "
    "того, если винда зависнет и это дело увидев, нажать со злости \"Power OFF\" и лечь нормально "
    "спать :-)\rА когда монитор светит в лицо, спать совсем не охота... Выключив же его, мы "
    "теряем возможность открыв на секунду глаза, тревожно глянуть на монитор в надежде НЕ увидеть "
    "BSOD (синий экран)...\r\rВсе! Прошли те времена! Выключайте монитор - ведь есть "
    "клавиатура, а где есть клавиатура, есть и лампочка \"Scroll Lock\" и если она радостно "
    "подмигивает Вам в ночи, то все в порядке! Здорово, правда? ;)";

// What the indicator tells, once a run, when it is switched on and the
// keyboard's LED cannot be switched: one notice for each reason.
// No keyboard LED at all: nothing to be done, so no advice, and no error.
inline constexpr std::string_view kIndicatorNoticeTitle = "Tovrate - Индикатор";
inline constexpr std::string_view kNoKeyboardLedNotice =
    "Лампочки Scroll Lock на клавиатуре программа здесь не нашла, так что мигать будет только "
    "индикатор в окне программы.";
// A LED that this user may not write.
inline constexpr std::string_view kLedNotWritableNotice =
    "Лампочку Scroll Lock на клавиатуре программа нашла, но включать и выключать её не может: у "
    "программы нет права записи в неё. Индикатор в окне программы работает как обычно.\r\rЧтобы "
    "мигала и лампочка на клавиатуре, нужно правило udev 70-tovrate-scrolllock.rules (его ставит "
    "установка программы) и членство в группе plugdev.";
// A Wayland session that logind does not let at the LED.
inline constexpr std::string_view kWaylandLedNotice =
    "Лампочку Scroll Lock на клавиатуре здесь нельзя включать и выключать: в сеансе Wayland "
    "программа делает это через logind, а logind не дал этому сеансу доступа к ней (сеанс не "
    "активен, удалённый или другого пользователя). Индикатор в окне программы работает как "
    "обычно.\r\rЧтобы мигала и лампочка на клавиатуре, нужен активный сеанс за этим "
    "компьютером, либо правило udev 70-tovrate-scrolllock.rules (его ставит установка программы) "
    "и членство в группе plugdev, либо сеанс X11.";
// logind, which let the session at the LED, then refused it.
inline constexpr std::string_view kLogindRefusedNotice =
    "Лампочку Scroll Lock на клавиатуре больше нельзя включать и выключать: logind отказал "
    "программе или не ответил ей. Индикатор в окне программы работает как обычно.\r\rЧтобы "
    "мигала и лампочка на клавиатуре, нужно правило udev 70-tovrate-scrolllock.rules (его ставит "
    "установка программы) и членство в группе plugdev.";

// The audio file dialog's file types.
inline constexpr std::string_view kAudioFileFilter =
    "MP3 Файл|*.mp3|WAV Файл|*.wav|OGG Файл|*.ogg|AC3 Файл|*.ac3|Все файлы|*.*";

}  // namespace tovrate::ui
