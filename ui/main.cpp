// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program entry: the application object, its title, the main window,
// and the event loop. The window takes one film on the command line, whose
// length it fills once it shows; --version and --help are answered on the
// terminal instead.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "base/decimal_separator.h"
#include "controls/application.h"
#include "ui/main_window.h"
#include "ui/main_window_texts.h"
#include "ui/startup_messages.h"
#include "ui/startup_request.h"
#include "ui/translations.h"

#ifndef TOVRATE_VERSION
#error "the build gives TOVRATE_VERSION and TOVRATE_APPLICATION_ID"
#endif

int main(int argc, char** argv) {
  switch (tovrate::ui::ParseStartupRequest(argc, argv)) {
    case tovrate::ui::StartupRequest::kVersion:
      std::cout << tovrate::ui::VersionText(TOVRATE_VERSION);
      return 0;
    case tovrate::ui::StartupRequest::kHelp:
      std::cout << tovrate::ui::UsageText();
      return 0;
    case tovrate::ui::StartupRequest::kWindow:
      break;
  }
  if (const auto warning = tovrate::ui::ShowCommandWarning(std::getenv("TOVRATE_SHOW"))) {
    std::cerr << *warning;
  }

  // Qt sees the program name only: it reads nothing of the command line.
  int qt_argc = 1;
  auto no_display_guard = std::make_unique<tovrate::ui::StartupMessageGuard>();
  QApplication platform(qt_argc, argv);
  no_display_guard.reset();
  // Lets docks and Wayland compositors match the window to its launcher:
  // the application's name is the class in the window's WM_CLASS on X11.
  QCoreApplication::setApplicationName(QStringLiteral(TOVRATE_APPLICATION_ID));
  QGuiApplication::setDesktopFileName(QStringLiteral(TOVRATE_APPLICATION_ID));
  // The window's texts and Qt's own (the file dialog, the context menus,
  // the box buttons) in the user's language, before anything shows a text.
  const tovrate::ui::UiLanguage language = tovrate::ui::UsersUiLanguage();
  const tovrate::ui::Translations translations(language);
  if (translations.Language() != language) {
    std::cerr << "tovrate: warning: no English translation in "
              << tovrate::ui::ProgramTranslationsFolder().toStdString()
              << "; the window stays Russian\n";
  }
  tovrate::UseLocaleDecimalSeparator();

  tovrate::controls::TApplication application;
  using tovrate::controls::Application;
  Application->Initialize();
  Application->SetTitle(std::string(tovrate::ui::kApplicationTitle));
  Application->CreateForm(tovrate::ui::MainWindow);
  if (const auto film = tovrate::ui::StartupFilm(argc, argv)) {
    tovrate::ui::MainWindow->FillLengthOnceShown(*film);
  }
  Application->Run();
  // Qt's Wayland display can hang in its destructor (about one close in ten
  // on weston). What a close stores is stored by now, so the process ends
  // here, without it.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return 0;
}
