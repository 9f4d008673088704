// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program in the language of its user's locale: its own texts (the
// help box's title) and Qt's (the file dialog's) alike. Russian under a
// Russian locale, when Qt's Russian translation is installed; English under
// any other, as for a German user.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <iostream>

#include "tests/e2e/program_fixture.h"

namespace tovrate::testing {
namespace {

using E2eQtTexts = ProgramTest;

// Designed places in the window's client area: the audio-size mode button,
// the browse button beside it, which it enables, and the help button.
constexpr ScreenRect kAudioSizeMode{16, 176, 129, 17};
constexpr ScreenRect kBrowseButton{168, 176, 33, 22};
constexpr ScreenRect kHelpButton{232, 344, 57, 25};

bool QtRussianInstalled() {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm"));
}

TEST_F(E2eQtTexts, TheHelpBoxAndTheFileDialogSpeakTheLocalesLanguage) {
  const struct {
    const char* lang;
    const char* help_title;
    const char* dialog_title;  // "Open" in Qt's words
  } cases[] = {
      {"ru_RU.UTF-8", "Tovrate - Справка", "Открыть"},
      {"en_US.UTF-8", "Tovrate - Help", "Open"},
      {"de_DE.UTF-8", "Tovrate - Help", "Open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    if (std::string(c.lang).starts_with("ru") && !QtRussianInstalled()) {
      std::cout << "Qt's Russian translation (qt6-translations-l10n) is not installed: "
                   "the Russian locale is not tried\n";
      continue;
    }
    // As a desktop session gives the locale: LANG alone.
    ASSERT_NO_FATAL_FAILURE(StartProgram({"LC_ALL=", "LANGUAGE=", std::string("LANG=") + c.lang}));

    ASSERT_TRUE(User().Click(kHelpButton.x + kHelpButton.width / 2,
                             kHelpButton.y + kHelpButton.height / 2));
    EXPECT_TRUE(User().WaitForWindow(c.help_title, 10000))
        << "no help box titled \"" << c.help_title << "\"";
    User().CloseThroughWindowManager();  // the box, as its close box would
    ASSERT_TRUE(User().WaitForWindow(kWindowTitle, 5000));

    ASSERT_TRUE(User().Click(kAudioSizeMode.x + 8, kAudioSizeMode.y + kAudioSizeMode.height / 2));
    ASSERT_TRUE(User().Click(kBrowseButton.x + kBrowseButton.width / 2,
                             kBrowseButton.y + kBrowseButton.height / 2));
    EXPECT_TRUE(User().WaitForWindow(c.dialog_title, 10000))
        << "no file dialog titled \"" << c.dialog_title << "\"";
    User().CloseThroughWindowManager();  // the dialog
    ASSERT_TRUE(User().WaitForWindow(kWindowTitle, 5000));
    EXPECT_EQ(CloseThroughWindowManager(), 0);
  }
}

}  // namespace
}  // namespace tovrate::testing
