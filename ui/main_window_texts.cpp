// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/main_window_texts.h"

#include <QCoreApplication>

namespace tovrate::ui {

// Turns the marked source texts into the window's language and builds the two longer box texts
// from them. The lookup goes by the context "MainWindow" and the text itself, so both must match
// the QT_TRANSLATE_NOOP marks exactly. Nicknames and contacts are appended as they are, outside
// the lookup.
std::string WindowText(std::string_view text) {
  // Without a translation, translate() gives the text back as it is.
  return QCoreApplication::translate("MainWindow", std::string(text).c_str()).toStdString();
}

std::string HelpText() {
  std::string text = WindowText(QT_TRANSLATE_NOOP(
      "MainWindow",
      "MIRDANE Tovrate v2.2\r\rДанная утилита может пригодиться тем людям, кто часто "
      "конвертирует DVD-видео в AVI/DivX. При этом возникает потребность точно подобрать размер "
      "файла, чтобы он поместился, скажем, на 650 Мб болванку. Для этого нужно точно рассчитать "
      "битрейт кодирования видео. Конечно, можно воспользоваться обычным калькулятором :-)\r\rА "
      "здесь Вы указываете желаемый размер файла, время фильма, битрейт звука и программа "
      "рассчитает относительно этого битрейт видео (килобит/сек), который Вы и должны указать в "
      "настройках кодека.\r\rЕсли у Вас возникли вопросы или есть предложения, то "
      "пишите:\r\rmailto: "));
  text += kHelpContactMail;
  text += "\rweb: ";
  text += kHelpContactWeb;
  return text;
}

std::string GreetingsText() {
  std::string text = WindowText(QT_TRANSLATE_NOOP("MainWindow", "Передаю приветы:"));
  text += "\r\r";
  for (std::size_t i = 0; i < kGreetingsNicknames.size(); ++i) {
    // The break goes before each nickname but the first, so the list ends without one and the two
    // breaks after the loop leave exactly one blank line before the closing words.
    if (i > 0) {
      text += "\r";
    }
    text += " - ";
    text += kGreetingsNicknames[i];
  }
  text += "\r\r";
  text += WindowText(QT_TRANSLATE_NOOP("MainWindow", "И всем, кого не перечислил!"));
  return text;
}

}  // namespace tovrate::ui
