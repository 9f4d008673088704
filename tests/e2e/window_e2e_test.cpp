// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program's window under a window manager: it maps with its title
// and designed client size at the first start's place, the start button
// fills the report, the close box ends the program normally, and docks can
// match the window to its desktop entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/program_fixture.h"

namespace tovrate::testing {
namespace {

using E2eWindow = ProgramTest;

// Designed places in the window's client area.
constexpr ScreenRect kStartButton{232, 312, 57, 25};
constexpr ScreenRect kReportBox{8, 312, 217, 89};

TEST_F(E2eWindow, MapsAtTheFirstStartPlaceReportsOnStartAndEndsThroughTheCloseBox) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  // Without a settings file the outer frame opens at the screen's corner.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const ScreenRect frame = User().Frame();
        const ScreenRect client = User().ClientArea();
        return frame.x == 0 && frame.y == 0 && client.width == 295 && client.height == 409;
      },
      5000))
      << "frame " << User().Frame() << ", client area " << User().ClientArea();

  ASSERT_TRUE(User().Click(kStartButton.x + kStartButton.width / 2,
                           kStartButton.y + kStartButton.height / 2));
  // The report box is read-only: select its text with the mouse, as a
  // person copying the result would, and read the selection.
  const std::string expected =
      "Длина видео (сек): 5400\n"
      "Размер файла (Мб): 700\n"
      "Размер аудио (Мб): 84.375\n"
      "Размер видео (Мб): 615.625\n"
      "\n"
      "БИТРЕЙТ  (кбит/с): 933";
  std::string report;
  EXPECT_TRUE(WaitUntil(
      [&] {
        User().Drag(kReportBox.x + 4, kReportBox.y + 4, kReportBox.x + kReportBox.width - 4,
                    kReportBox.y + kReportBox.height - 4);
        report = User().PrimarySelection(2000);
        return report == expected;
      },
      10000))
      << "the report box shows:\n"
      << report;

  EXPECT_EQ(CloseThroughWindowManager(), 0);
}

// What `command` prints on stdout.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
      text += buffer;
    }
    pclose(pipe);
  }
  return text;
}

// The value of `key` in the desktop entry at `path`; empty when it has none.
std::string EntryValue(const std::string& path, const std::string& key) {
  std::ifstream entry(path);
  std::string line;
  while (std::getline(entry, line)) {
    if (line.starts_with(key + "=")) {
      return line.substr(key.size() + 1);
    }
  }
  return {};
}

TEST_F(E2eWindow, WindowClassIsTheDesktopEntrysWindowClass) {
  if (!OnPath("xprop")) {
    GTEST_SKIP() << "xprop (x11-utils) is not installed";
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // A dock reads the window's WM_CLASS, as xprop does, and finds the entry
  // whose StartupWMClass, or whose name, is its class.
  const std::string entry_class = EntryValue(TOVRATE_DESKTOP_ENTRY, "StartupWMClass");
  EXPECT_EQ(entry_class, TOVRATE_APPLICATION_ID);
  EXPECT_EQ(
      Output("DISPLAY=" + Server().Display() + " xprop -name '" + kWindowTitle + "' WM_CLASS"),
      "WM_CLASS(STRING) = \"tovrate\", \"" + entry_class + "\"\n");
  EXPECT_EQ(CloseThroughWindowManager(), 0);
}

}  // namespace
}  // namespace tovrate::testing
