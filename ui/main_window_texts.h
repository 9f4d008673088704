// The main window's fixed texts. "\r" is one line break in a message box.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tovrate::ui {

inline constexpr std::string_view kApplicationTitle = "MIRDANE Tovrate v2.2";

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

// The warning when the indicator is switched on and the keyboard's LED
// cannot be switched in this session.
inline constexpr std::string_view kDarkLedNotice =
    "Лампочку Scroll Lock на клавиатуре здесь нельзя включать и выключать: в этом сеансе у "
    "программы нет к ней доступа. Индикатор в окне программы работает как обычно.\r\rЧтобы "
    "мигала и лампочка на клавиатуре, нужно правило udev 70-tovrate-scrolllock.rules (его ставит "
    "установка программы) и членство в группе plugdev, либо сеанс X11.";

// The audio file dialog's file types.
inline constexpr std::string_view kAudioFileFilter =
    "MP3 Файл|*.mp3|WAV Файл|*.wav|OGG Файл|*.ogg|AC3 Файл|*.ac3|Все файлы|*.*";

}  // namespace tovrate::ui
