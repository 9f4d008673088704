// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program given a film on its command line, as a file manager
// opens one with it: the length fields fill once the window shows, through
// the film reader module beside the program; without the module the error
// box says so and the length stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/program_fixture.h"

namespace tovrate::testing {
namespace {

// Designed places in the window's client area.
constexpr ScreenRect kStartButton{232, 312, 57, 25};
constexpr ScreenRect kReportBox{8, 312, 217, 89};

// How long a start with a film may take to fill the length: the sanitizer
// build loads the module and FFmpeg's libraries several times slower.
constexpr int kFillTimeoutMs = 30000;

std::string ReadFile(const std::string& path) {
  std::ifstream file(FsPath(path), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class E2eFilm : public ProgramTest {
 protected:
  // 3725.3 s of a tiny picture (1:02:06 once rounded up).
  std::string MakeFilm() const {
    const std::string film = Path("Фильм 1.avi");
    const std::string command =
        "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi "
        "-i color=s=16x16:r=10:d=3725.3 -c:v mpeg4 -q:v 31 '" +
        film + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return film;
  }

  // The program with the film reader module in lib/tovrate/ beside its
  // bin/, as the build and the install lay them out; gives the program.
  std::string CopyWithFilmReader() const {
    std::filesystem::create_directories(FsPath(Path("copy/bin")));
    std::filesystem::create_directories(FsPath(Path("copy/lib/tovrate")));
    std::filesystem::copy_file(TOVRATE_PROGRAM, FsPath(Path("copy/bin/tovrate")));
    const std::filesystem::path module = TOVRATE_FILM_READER_MODULE;
    std::filesystem::copy_file(module, FsPath(Path("copy/lib/tovrate")) / module.filename());
    return Path("copy/bin/tovrate");
  }

  // Presses Start until the report's first line is `line`: the length is
  // filled only once the window runs.
  bool WaitForReportLine(const std::string& line) {
    std::string report;
    const bool shown = WaitUntil(
        [&] {
          User().Click(kStartButton.x + kStartButton.width / 2,
                       kStartButton.y + kStartButton.height / 2);
          User().Drag(kReportBox.x + 4, kReportBox.y + 4, kReportBox.x + kReportBox.width - 4,
                      kReportBox.y + kReportBox.height - 4);
          report = User().PrimarySelection(2000);
          return report.starts_with(line + "\n");
        },
        kFillTimeoutMs);
    EXPECT_TRUE(shown) << "the report box shows:\n" << report;
    return shown;
  }
};

TEST_F(E2eFilm, TheFilmOnTheCommandLineFillsTheLength) {
  const std::string film = MakeFilm();
  const std::string program = CopyWithFilmReader();
  ASSERT_NO_FATAL_FAILURE(StartCommand({program, film}, ProgramStartEnvironment()));
  EXPECT_TRUE(WaitForReportLine("Длина видео (сек): 3726"));
  EXPECT_EQ(User().ManagedWindows(kWindowTitle).size(), 1u) << "a box came up";
  ASSERT_EQ(CloseThroughWindowManager(), 0);
  const std::string stored = ReadFile(program + ".ini");
  EXPECT_NE(stored.find("\nHour=1\nMinute=2\nSecond=6\n"), std::string::npos) << stored;
}

TEST_F(E2eFilm, WithoutTheFilmReaderTheErrorBoxComesAndTheLengthStays) {
  const std::string film = MakeFilm();
  // The fixture's copy has no lib/tovrate/ beside it.
  ASSERT_NO_FATAL_FAILURE(StartCommand({Program(), film}, ProgramStartEnvironment()));
  std::vector<unsigned long> windows;
  ASSERT_TRUE(WaitUntil(
      [&] {
        windows = User().ManagedWindows(kWindowTitle);
        return windows.size() == 2;
      },
      kFillTimeoutMs))
      << "no error box beside the window";
  // The box came up after the window: closing it closes nothing else.
  User().CloseThroughWindowManager({windows.back()});
  ASSERT_TRUE(WaitUntil([&] { return User().ManagedWindows(kWindowTitle).size() == 1; }, 5000));
  // The window of that title is the main window again, whichever the start
  // took.
  ASSERT_TRUE(User().WaitForWindow(kWindowTitle, 5000));
  EXPECT_TRUE(WaitForReportLine("Длина видео (сек): 5400"));
  ASSERT_EQ(CloseThroughWindowManager(), 0);
  EXPECT_NE(ReadSettings().find("\nHour=1\nMinute=30\nSecond=0\n"), std::string::npos)
      << ReadSettings();
}

}  // namespace
}  // namespace tovrate::testing
