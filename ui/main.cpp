// The program entry: the application object, its title, the main window,
// and the event loop. The program takes no command-line arguments.
#include <QApplication>

#include "base/decimal_separator.h"
#include "controls/application.h"
#include "ui/artwork.h"
#include "ui/main_window.h"
#include "ui/main_window_texts.h"

int main(int /*argc*/, char** argv) {
  // Qt sees the program name only: nothing on the command line is read.
  int qt_argc = 1;
  QApplication platform(qt_argc, argv);
  tovrate::UseLocaleDecimalSeparator();

  tovrate::controls::TApplication application;
  using tovrate::controls::Application;
  Application->Initialize();
  Application->SetTitle(std::string(tovrate::ui::kApplicationTitle));
  QApplication::setWindowIcon(tovrate::ui::WindowIcon());
  Application->CreateForm(tovrate::ui::MainWindow);
  Application->Run();
  return 0;
}
