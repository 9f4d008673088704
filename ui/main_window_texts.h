// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The main window's texts: its title, the controls' captions, hints and
// spoken names, and the boxes' texts. "\r" is one line break in a message
// box. They are written in Russian and marked for Qt's translation system
// (lupdate reads them into ui/translations/); the window shows each one
// through WindowText, in the language of the translation loaded.
#pragma once

#include <QtGlobal>
#include <array>
#include <string>
#include <string_view>

namespace tovrate::ui {

// `text`, one of the texts below, in the window's language.
[[nodiscard]] std::string WindowText(std::string_view text);

inline constexpr std::string_view kApplicationTitle = "MIRDANE Tovrate v2.2";

// The controls' captions and hints, by the controls' roles.
inline constexpr std::string_view kVideoGroupCaption = QT_TRANSLATE_NOOP("MainWindow", "Видео");
inline constexpr std::string_view kLengthLabelCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Длина (ЧЧ:ММ:СС):");
inline constexpr std::string_view kAudioGroupCaption = QT_TRANSLATE_NOOP("MainWindow", "Аудио");
inline constexpr std::string_view kBitrateModeButtonCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Битрейт аудио (кбит/с):");
inline constexpr std::string_view kBitrateModeButtonHint =
    QT_TRANSLATE_NOOP("MainWindow",
                      "Битрейт аудио-данных (звуковой дорожки). Чем больше значение, тем больше "
                      "размер.");
inline constexpr std::string_view kAudioBitrateScaleHint = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Перемещайте ползунок для получения оптимального стандартного значения битрейта "
    "аудио.");
inline constexpr std::string_view kAudioBitrateFieldHint =
    QT_TRANSLATE_NOOP("MainWindow", "Текущее значение битрейта аудио.");
inline constexpr std::string_view kAudioSizeModeButtonCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Размер аудио (Мб):");
inline constexpr std::string_view kAudioSizeModeButtonHint = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Если у Вас звуковая дорожка сохранена в файл, то выберите этот файл. Программа "
    "просчитает битрейт используя данные о размере файла.");
inline constexpr std::string_view kBrowseButtonHint =
    QT_TRANSLATE_NOOP("MainWindow", "Выберите аудио-файл.");
inline constexpr std::string_view kAudioSizeFieldHint =
    QT_TRANSLATE_NOOP("MainWindow", "Размер выбранного аудио-файла (Мб).");
inline constexpr std::string_view kTargetSizeGroupCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Желаемый размер");
inline constexpr std::string_view kTargetSizeLabelCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Размер в Мб:");
inline constexpr std::string_view kTargetSizeBoxHint =
    QT_TRANSLATE_NOOP("MainWindow", "Желаемый размер получаемого фильма (в мегабайтах).");
inline constexpr std::string_view kDiscTitleLabelCaption =
    QT_TRANSLATE_NOOP("MainWindow", "В дисках:");
inline constexpr std::string_view kDiscLabelCaption =
    QT_TRANSLATE_NOOP("MainWindow", "1xCD 700 Мб");
inline constexpr std::string_view kIndicatorGroupCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Индикатор");
inline constexpr std::string_view kIndicatorLampHint =
    QT_TRANSLATE_NOOP("MainWindow", "Индикатор Scroll Lock");
inline constexpr std::string_view kIndicatorOnLabelCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Вкл.");
inline constexpr std::string_view kBlinkIntervalLabelCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Частота мигания (сек):");
inline constexpr std::string_view kIndicatorSwitchHint =
    QT_TRANSLATE_NOOP("MainWindow", "Вкл/Выкл Scroll Lock");
inline constexpr std::string_view kRememberBoxCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Помнить настройки");
inline constexpr std::string_view kStartButtonCaption = QT_TRANSLATE_NOOP("MainWindow", "Старт");
inline constexpr std::string_view kHelpButtonCaption = QT_TRANSLATE_NOOP("MainWindow", "Справка");
inline constexpr std::string_view kExitButtonCaption = QT_TRANSLATE_NOOP("MainWindow", "Выход");
inline constexpr std::string_view kRestoreButtonCaption =
    QT_TRANSLATE_NOOP("MainWindow", "Восстановить");
inline constexpr std::string_view kRestoreNoteCaption = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Раз уж ты такой продвинутый, что создал ярлык для файла со свойством \"во весь экран\" то уж "
    "я сделал кнопочку \"Восстановить\" специально для таких продвинутых как ты ;) . Давай, жми и "
    "восстанавливай размер окна так, как это задумал я!!! Ишь ты, блин! Откуда только такие "
    "одаренные берутся?!?! ");

// The names screen readers speak for the controls that a caption does not
// name well enough.
inline constexpr std::string_view kHoursFieldName = QT_TRANSLATE_NOOP("MainWindow", "Часы");
inline constexpr std::string_view kMinutesFieldName = QT_TRANSLATE_NOOP("MainWindow", "Минуты");
inline constexpr std::string_view kSecondsFieldName = QT_TRANSLATE_NOOP("MainWindow", "Секунды");
inline constexpr std::string_view kBitrateModeButtonName =
    QT_TRANSLATE_NOOP("MainWindow", "Битрейт аудио (кбит/с)");
inline constexpr std::string_view kAudioBitrateScaleName =
    QT_TRANSLATE_NOOP("MainWindow", "Шкала битрейта аудио (кбит/с)");
inline constexpr std::string_view kAudioBitrateFieldName =
    QT_TRANSLATE_NOOP("MainWindow", "Текущее значение битрейта аудио (кбит/с)");
inline constexpr std::string_view kAudioSizeModeButtonName =
    QT_TRANSLATE_NOOP("MainWindow", "Размер аудио (Мб)");
inline constexpr std::string_view kBrowseButtonName =
    QT_TRANSLATE_NOOP("MainWindow", "Выбрать аудиофайл");
inline constexpr std::string_view kAudioSizeFieldName =
    QT_TRANSLATE_NOOP("MainWindow", "Размер выбранного аудиофайла (Мб)");
inline constexpr std::string_view kTargetSizeBoxName =
    QT_TRANSLATE_NOOP("MainWindow", "Желаемый размер в Мб");
inline constexpr std::string_view kIndicatorHelpButtonName =
    QT_TRANSLATE_NOOP("MainWindow", "Справка об индикаторе");
inline constexpr std::string_view kIndicatorSwitchName =
    QT_TRANSLATE_NOOP("MainWindow", "Мигать Scroll Lock");
inline constexpr std::string_view kBlinkIntervalFieldName =
    QT_TRANSLATE_NOOP("MainWindow", "Частота мигания (сек)");
inline constexpr std::string_view kRememberBoxName =
    QT_TRANSLATE_NOOP("MainWindow", "Помнить настройки");
inline constexpr std::string_view kReportBoxName =
    QT_TRANSLATE_NOOP("MainWindow", "Результат расчёта");
// What follows a spin edit's name in the names of its arrows.
inline constexpr std::string_view kUpArrowNameSuffix = QT_TRANSLATE_NOOP("MainWindow", ": больше");
inline constexpr std::string_view kDownArrowNameSuffix =
    QT_TRANSLATE_NOOP("MainWindow", ": меньше");
// The unit of the bitrate that the scale speaks as its value.
inline constexpr std::string_view kScaleValueUnit = QT_TRANSLATE_NOOP("MainWindow", "кбит/с");

// The report box's text until the first calculation.
inline constexpr std::string_view kReportIntroduction = QT_TRANSLATE_NOOP(
    "MainWindow",
    "В зависимости от введенных Вами данных (желаемый размер файла, длина видео, битрейт аудио) "
    "программа рассчитает желаемый битрейт (килобит/сек) для видеофайла.");

inline constexpr std::string_view kHelpTitle = QT_TRANSLATE_NOOP("MainWindow", "Tovrate - Справка");
inline constexpr std::string_view kHelpContactMail = "tovrate@mirdane.example";
inline constexpr std::string_view kHelpContactWeb = "https://mirdane.example/tovrate";

// The help box's text, in the window's language: the description, then
// the two contacts.
std::string HelpText();

inline constexpr std::string_view kGreetingsTitle =
    QT_TRANSLATE_NOOP("MainWindow", "Секретная зона - GREETZZZ");
inline constexpr std::array<std::string_view, 13> kGreetingsNicknames = {
    "Kvant", "Lisa_M",     "dEMON_Fox", "Borodach", "NightOwl", "Pixel",    "Shurik",
    "Zebra", "Old Ripper", "Nastya",    "KoT",      "Vintik",   "Shpuntik",
};

// The greetings box's text, in the window's language: a header, a blank
// line, the thirteen nickname lines, a blank line and the closing line.
std::string GreetingsText();

// The indicator's help box.
inline constexpr std::string_view kIndicatorHelpTitle =
    QT_TRANSLATE_NOOP("MainWindow", "Новая функция!");
inline constexpr std::string_view kIndicatorHelpText = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Новая функция программы - индикатор работы (лампочка Scroll Lock)\r\rРаз уж программа "
    "предназначена для помощи тем, кто кодирует из DVD в DivX, а процесс этот довольно долгий, то "
    "исходя из своего собственного опыта, а именно:\rДолгими ночами, оставляя какой-нибудь фильм "
    "кодироваться и пытаясь в это время спать со включенным монитором (включенным - на случай "
    "того, если винда зависнет и это дело увидев, нажать со злости \"Power OFF\" и лечь нормально "
    "спать :-)\rА когда монитор светит в лицо, спать совсем не охота... Выключив же его, мы "
    "теряем возможность открыв на секунду глаза, тревожно глянуть на монитор в надежде НЕ увидеть "
    "BSOD (синий экран)...\r\rВсе! Прошли те времена! Выключайте монитор - ведь есть "
    "клавиатура, а где есть клавиатура, есть и лампочка \"Scroll Lock\" и если она радостно "
    "подмигивает Вам в ночи, то все в порядке! Здорово, правда? ;)");

// What the indicator tells, once a run, when it is switched on and the
// keyboard's LED cannot be switched: one notice for each reason.
// No keyboard LED at all: nothing to be done, so no advice, and no error.
inline constexpr std::string_view kIndicatorNoticeTitle =
    QT_TRANSLATE_NOOP("MainWindow", "Tovrate - Индикатор");
inline constexpr std::string_view kNoKeyboardLedNotice = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Лампочки Scroll Lock на клавиатуре программа здесь не нашла, так что мигать будет только "
    "индикатор в окне программы.");
// A LED that this user may not write.
inline constexpr std::string_view kLedNotWritableNotice = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Лампочку Scroll Lock на клавиатуре программа нашла, но включать и выключать её не может: у "
    "программы нет права записи в неё. Индикатор в окне программы работает как обычно.\r\rЧтобы "
    "мигала и лампочка на клавиатуре, нужно правило udev 70-tovrate-scrolllock.rules (его ставит "
    "установка программы) и членство в группе plugdev.");
// A Wayland session that logind does not let at the LED.
inline constexpr std::string_view kWaylandLedNotice = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Лампочку Scroll Lock на клавиатуре здесь нельзя включать и выключать: в сеансе Wayland "
    "программа делает это через logind, а logind не дал этому сеансу доступа к ней (сеанс не "
    "активен, удалённый или другого пользователя). Индикатор в окне программы работает как "
    "обычно.\r\rЧтобы мигала и лампочка на клавиатуре, нужен активный сеанс за этим "
    "компьютером, либо правило udev 70-tovrate-scrolllock.rules (его ставит установка программы) "
    "и членство в группе plugdev, либо сеанс X11.");
// logind, which let the session at the LED, then refused it.
inline constexpr std::string_view kLogindRefusedNotice = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Лампочку Scroll Lock на клавиатуре больше нельзя включать и выключать: logind отказал "
    "программе или не ответил ей. Индикатор в окне программы работает как обычно.\r\rЧтобы "
    "мигала и лампочка на клавиатуре, нужно правило udev 70-tovrate-scrolllock.rules (его ставит "
    "установка программы) и членство в группе plugdev.");

// The error box's text when a film given to the window (on the command
// line, by a drop) fills no length: the text, the file's path in quotes,
// ": " and why, the film reader's own reason or one of the two below.
inline constexpr std::string_view kFilmNotReadText =
    QT_TRANSLATE_NOOP("MainWindow", "Не удалось узнать длину фильма из файла");
inline constexpr std::string_view kFilmTellsNoLength =
    QT_TRANSLATE_NOOP("MainWindow", "файл не сообщает длину фильма");
inline constexpr std::string_view kFilmTooLong =
    QT_TRANSLATE_NOOP("MainWindow", "фильм длиннее 99:59:59");

// The audio file dialog's file types.
inline constexpr std::string_view kAudioFileFilter = QT_TRANSLATE_NOOP(
    "MainWindow", "MP3 Файл|*.mp3|WAV Файл|*.wav|OGG Файл|*.ogg|AC3 Файл|*.ac3|Все файлы|*.*");

}  // namespace tovrate::ui
