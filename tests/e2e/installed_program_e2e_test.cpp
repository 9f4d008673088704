// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program as a user gets it from `cmake --install`: started from a
// prefix it cannot write, as an unprivileged user (root would ignore the
// permissions) with a home folder of its own. The close box must close the
// window, the settings go to the user's configuration folder unless a
// tovrate.ini lies beside the program, and the window finds its English
// translation in the prefix.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/program_fixture.h"

namespace tovrate::testing {
namespace {

constexpr int kInstallTimeoutMs = 60000;
constexpr uid_t kUnprivilegedUid = 65534;  // nobody
constexpr gid_t kUnprivilegedGid = 65534;  // nogroup
// The help button's designed place in the client area.
constexpr ScreenRect kHelpButton{232, 344, 57, 25};

std::string ReadFile(const std::string& path) {
  std::ifstream file(FsPath(path), std::ios::binary);
  if (!file) {
    return "<no file>";
  }
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(FsPath(path), std::ios::binary);
  file << text;
  ASSERT_TRUE(file.good()) << path;
}

class InstalledProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0) {
      GTEST_SKIP() << "dropping to an unprivileged user needs root and setpriv";
    }
    ASSERT_EQ(WaitForExit(Server().Spawn({TOVRATE_CMAKE, "--install", TOVRATE_BUILD_DIR, "--prefix",
                                          Path("prefix")}),
                          kInstallTimeoutMs),
              0)
        << "cmake --install failed";
    // The user may read and run the prefix but not write it.
    ASSERT_EQ(::chmod(Path("prefix/bin").c_str(), 0555), 0);
    ASSERT_EQ(::chmod(Path("").c_str(), 0755), 0);
    // The user may not be able to reach the source tree (a checkout in a
    // private folder), so the leak suppressions go beside the prefix.
    std::filesystem::copy_file(TOVRATE_LSAN_SUPPRESSIONS, FsPath(Path("lsan_suppressions.txt")));
    ASSERT_EQ(::chmod(Path("lsan_suppressions.txt").c_str(), 0644), 0);
    for (const char* folder : {"home", "runtime"}) {
      std::filesystem::create_directory(FsPath(Path(folder)));
      ASSERT_EQ(::chown(Path(folder).c_str(), kUnprivilegedUid, kUnprivilegedGid), 0);
      ASSERT_EQ(::chmod(Path(folder).c_str(), 0700), 0);
    }
  }

  // Starts the installed program as nobody, with the test's home and
  // runtime folders and no XDG_CONFIG_HOME, so that the configuration folder
  // is ~/.config, in the locale that `locale` sets.
  void StartInstalled(const std::vector<std::string>& locale = {"LC_ALL=C.UTF-8"}) {
    std::vector<std::string> environment = locale;
    environment.push_back(ProgramLeakOptions(Path("lsan_suppressions.txt")));
    StartCommand({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", "env",
                  "-u", "XDG_CONFIG_HOME", "HOME=" + Path("home"),
                  "XDG_RUNTIME_DIR=" + Path("runtime"), Path("prefix/bin/tovrate")},
                 environment);
  }

  std::string ConfigSettings() const { return Path("home/.config/tovrate/tovrate.ini"); }
  std::string BesideSettings() const { return Path("prefix/bin/tovrate.ini"); }

  // Waits until the window's frame stands at (`x`, `y`).
  void ExpectFrameAt(int x, int y) const {
    ScreenRect frame;
    EXPECT_TRUE(WaitUntil(
        [&] {
          frame = User().Frame();
          return frame.width > 0 && frame.x == x && frame.y == y;
        },
        5000))
        << "frame " << frame << ", expected at +" << x << "+" << y;
  }
};

// What a close stores after a start from `stored` (Top=205, Left=300 first).
std::string StoredAfterClose(const std::string& inputs) {
  return "[Form]\nTop=205\nLeft=300\n" + inputs + "Remember=1\n";
}

TEST_F(InstalledProgram, TheCloseBoxClosesAndTheNextStartReadsTheConfigFolder) {
  ASSERT_NO_FATAL_FAILURE(StartInstalled());
  ASSERT_EQ(CloseThroughWindowManager(), 0) << "the close box did not close the window";

  const std::string first = ReadFile(ConfigSettings());
  EXPECT_TRUE(first.starts_with("[Form]\n")) << first;
  EXPECT_TRUE(first.ends_with("FilmSize=700\nRemember=1\n")) << first;
  struct stat folder {};
  ASSERT_EQ(::stat(Path("home/.config/tovrate").c_str(), &folder), 0);
  EXPECT_EQ(folder.st_uid, kUnprivilegedUid);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_FALSE(std::filesystem::exists(FsPath(BesideSettings())));

  // The next start reads what is there: the place and the inputs come back.
  ASSERT_NO_FATAL_FAILURE(WriteFile(
      ConfigSettings(), StoredAfterClose("Hour=2\nMinute=5\nSecond=9\nBlink=3\nFilmSize=1400\n")));
  ASSERT_NO_FATAL_FAILURE(StartInstalled());
  ExpectFrameAt(300, 205);
  ASSERT_EQ(CloseThroughWindowManager(), 0);
  EXPECT_EQ(ReadFile(ConfigSettings()),
            StoredAfterClose("Hour=2\nMinute=5\nSecond=9\nBlink=3\nFilmSize=1400\n"));
}

TEST_F(InstalledProgram, UsesATovrateIniBesideTheProgram) {
  // Root puts it there; the user may write the file, not the folder.
  ASSERT_EQ(::chmod(Path("prefix/bin").c_str(), 0755), 0);
  ASSERT_NO_FATAL_FAILURE(WriteFile(BesideSettings(), "[Form]\nTop=205\nLeft=300\nHour=3\n"));
  ASSERT_EQ(::chmod(BesideSettings().c_str(), 0666), 0);
  ASSERT_EQ(::chmod(Path("prefix/bin").c_str(), 0555), 0);

  ASSERT_NO_FATAL_FAILURE(StartInstalled());
  ExpectFrameAt(300, 205);
  ASSERT_EQ(CloseThroughWindowManager(), 0);
  EXPECT_EQ(ReadFile(BesideSettings()),
            StoredAfterClose("Hour=3\nMinute=30\nSecond=0\nBlink=2\nFilmSize=700\n"));
  EXPECT_FALSE(std::filesystem::exists(FsPath(Path("home/.config/tovrate"))));
}

TEST_F(InstalledProgram, FindsItsEnglishInThePrefix) {
  ASSERT_NO_FATAL_FAILURE(StartInstalled({"LC_ALL=", "LANGUAGE=", "LANG=en_US.UTF-8"}));
  ASSERT_TRUE(
      User().Click(kHelpButton.x + kHelpButton.width / 2, kHelpButton.y + kHelpButton.height / 2));
  EXPECT_TRUE(User().WaitForWindow("Tovrate - Help", 10000)) << "no help box in English";
  User().CloseThroughWindowManager();  // the box
  ASSERT_TRUE(User().WaitForWindow(kWindowTitle, 5000));
  EXPECT_EQ(CloseThroughWindowManager(), 0);
}

}  // namespace
}  // namespace tovrate::testing
