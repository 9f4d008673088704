// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#ifndef TOVRATE_TRANSLATIONS
#error "the build gives TOVRATE_TRANSLATIONS, the translations' folder from bin/"
#endif

namespace tovrate::ui {

// Finds the translations folder and keeps translators and the default locale in place for an
// object's lifetime. The application object must exist first, since the folder is taken from the
// executable's path.
QString ProgramTranslationsFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QStringLiteral(TOVRATE_TRANSLATIONS));
}

Translations::Translations(UiLanguage language, const QString& folder) {
  if (language == UiLanguage::kEnglish && program_.load(QStringLiteral("tovrate_en"), folder) &&
      QCoreApplication::installTranslator(&program_)) {
    language_ = UiLanguage::kEnglish;
  }
  // Tests language_, not the argument: English that failed to load left it Russian, so Qt's own
  // texts follow suit.
  if (language_ == UiLanguage::kRussian &&
      qt_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt_);
  }
  QLocale::setDefault(TextLocale(language_, QLocale::system()));
}

Translations::~Translations() {
  QCoreApplication::removeTranslator(&qt_);
  QCoreApplication::removeTranslator(&program_);
  // A default-constructed QLocale copies the default of that moment, so this member holds the one
  // in force before the constructor's body ran.
  QLocale::setDefault(previous_default_);
}

}  // namespace tovrate::ui
