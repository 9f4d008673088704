// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window's texts and Qt's own in one language, from the translations
// Qt's own system reads, and that language as the application's locale,
// which screen readers are told through the AT-SPI bridge.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include "ui/ui_language.h"

namespace tovrate::ui {

// Where the program's own translations lie: share/tovrate/translations of
// the prefix the program's bin/ folder is in, in the build folder as in an
// install.
[[nodiscard]] QString ProgramTranslationsFolder();

class Translations {
 public:
  // Installs the translations of `language` into the application: for
  // English the program's own from `folder` and none of Qt's (its texts are
  // English); for Russian none of the program's (its texts are Russian) and
  // Qt's qtbase_ru where Debian's qt6-translations-l10n has put it. Where
  // the program's English is missing, everything stays Russian. Then makes
  // the texts' locale the default one.
  explicit Translations(UiLanguage language, const QString& folder = ProgramTranslationsFolder());
  // Takes the translations out and gives the default locale back.
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // The language the window's texts are in.
  [[nodiscard]] UiLanguage Language() const { return language_; }

 private:
  UiLanguage language_ = UiLanguage::kRussian;
  QTranslator program_;
  QTranslator qt_;
  QLocale previous_default_;
};

}  // namespace tovrate::ui
