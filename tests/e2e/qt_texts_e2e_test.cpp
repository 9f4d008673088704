// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Qt's own texts in the real program, such as the file dialog's, are
// Russian like the program's, when Qt's Russian translation is installed.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibraryInfo>

#include "tests/e2e/program_fixture.h"

namespace tovrate::testing {
namespace {

using E2eQtTexts = ProgramTest;

// Designed places in the window's client area: the audio-size mode button
// and the browse button beside it, which it enables.
constexpr ScreenRect kAudioSizeMode{16, 176, 129, 17};
constexpr ScreenRect kBrowseButton{168, 176, 33, 22};

bool QtRussianInstalled() {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm"));
}

TEST_F(E2eQtTexts, TheFileDialogIsTitledInRussian) {
  if (!QtRussianInstalled()) {
    GTEST_SKIP() << "Qt's Russian translation (qt6-translations-l10n) is not installed";
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(User().Click(kAudioSizeMode.x + 8, kAudioSizeMode.y + kAudioSizeMode.height / 2));
  ASSERT_TRUE(User().Click(kBrowseButton.x + kBrowseButton.width / 2,
                           kBrowseButton.y + kBrowseButton.height / 2));
  // "Open" in Qt's Russian.
  EXPECT_TRUE(User().WaitForWindow("Открыть", 10000)) << "no file dialog titled \"Открыть\"";

  User().CloseThroughWindowManager();  // the dialog, as its close box would
  ASSERT_TRUE(User().WaitForWindow(kWindowTitle, 5000));
  EXPECT_EQ(CloseThroughWindowManager(), 0);
}

}  // namespace
}  // namespace tovrate::testing
