// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The language the window speaks: its own Russian, or the English
// translation for everyone else.
#pragma once

#include <QLocale>
#include <QStringList>

namespace tovrate::ui {

enum class UiLanguage { kRussian, kEnglish };

// The language for a user whose UI languages are `ui_languages`, most
// wanted first (QLocale::uiLanguages(): LANGUAGE, else LC_ALL, LC_MESSAGES,
// LANG): the first of them that is Russian or English, and English when
// none is, for a reader of neither (a German, or the C locale) reads
// English sooner than Russian.
[[nodiscard]] UiLanguage ChooseUiLanguage(const QStringList& ui_languages);

// The language for this user: ChooseUiLanguage of the system locale's UI
// languages. It reads the environment only, so it answers before the
// application object exists (the line that tells of a missing display).
[[nodiscard]] UiLanguage UsersUiLanguage();

// The locale the texts of `language` are written for: the system's own
// where it speaks that language (its country kept), else the language's
// main one (ru_RU, en_US).
[[nodiscard]] QLocale TextLocale(UiLanguage language, const QLocale& system);

}  // namespace tovrate::ui
