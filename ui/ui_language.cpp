// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/ui_language.h"

namespace tovrate::ui {

namespace {

// Chooses Russian or English from the user's ordered language list, then a locale to match the
// choice.
QLocale::Language QtLanguage(UiLanguage language) {
  return language == UiLanguage::kRussian ? QLocale::Russian : QLocale::English;
}

}  // namespace

UiLanguage ChooseUiLanguage(const QStringList& ui_languages) {
  for (const QString& name : ui_languages) {
    // Only the language part counts, and the first match wins: de-DE, ru-RU, en-US skips German
    // and gives Russian before English is looked at.
    switch (QLocale(name).language()) {
      case QLocale::Russian:
        return UiLanguage::kRussian;
      case QLocale::English:
        return UiLanguage::kEnglish;
      default:
        break;
    }
  }
  return UiLanguage::kEnglish;
}

UiLanguage UsersUiLanguage() {
  return ChooseUiLanguage(QLocale::system().uiLanguages());
}

QLocale TextLocale(UiLanguage language, const QLocale& system) {
  if (system.language() == QtLanguage(language)) {
    return system;
  }
  return QLocale(QtLanguage(language));
}

}  // namespace tovrate::ui
