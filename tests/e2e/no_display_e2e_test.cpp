// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program without a graphical session: one line that says why, in
// the user's language, and exit status 1 instead of Qt's abort; --help and
// --version still answer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_folder.h"

namespace tovrate {
namespace {

class NoDisplayTest : public TempFolderTest {
 protected:
  struct Outcome {
    bool exited = false;  // not killed by a signal (no abort, no core)
    int status = -1;
    std::string out;
    std::string err;
  };

  // Runs the program with `arguments` and no session variables but `env`.
  Outcome Run(const std::string& env, const std::string& arguments = "") {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u LANG "
        "-u LC_MESSAGES -u LANGUAGE LC_ALL=C.UTF-8 " +
        env + " '" TOVRATE_PROGRAM "' " + arguments + " >'" + Path("out") + "' 2>'" + Path("err") +
        "' </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp("out"), Slurp("err")};
  }

 private:
  std::string Slurp(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
};

TEST_F(NoDisplayTest, SaysWhatIsMissingInOneLineAndExitsWithStatusOne) {
  const struct {
    const char* env;
    const char* err;
  } cases[] = {
      {"",
       "tovrate: the window needs a graphical session, but neither DISPLAY nor "
       "WAYLAND_DISPLAY is set\n"},
      {"DISPLAY=:64999",
       "tovrate: the window needs a graphical session, but the X display \":64999\" did not "
       "answer\n"},
      {"LC_ALL=ru_RU.UTF-8",
       "tovrate: окну нужен графический сеанс, но не задана ни переменная DISPLAY, ни "
       "WAYLAND_DISPLAY\n"},
      {"LC_ALL= LANG=ru_RU.UTF-8 DISPLAY=:64999",
       "tovrate: окну нужен графический сеанс, но X-дисплей \":64999\" не отвечает\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env);
    const Outcome outcome = Run(c.env);
    EXPECT_TRUE(outcome.exited) << "killed by a signal";
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "");
  }
}

// The line speaks the window's language: the first Russian or English one
// of LANGUAGE, else of the first of LC_ALL, LC_MESSAGES and LANG that is
// set, and English where there is none.
TEST_F(NoDisplayTest, TheLineSpeaksTheWindowsLanguage) {
  const std::string russian =
      "tovrate: окну нужен графический сеанс, но не задана ни переменная DISPLAY, ни "
      "WAYLAND_DISPLAY\n";
  const std::string english =
      "tovrate: the window needs a graphical session, but neither DISPLAY nor "
      "WAYLAND_DISPLAY is set\n";
  const struct {
    const char* env;
    const std::string& err;
  } cases[] = {
      // The locale variables, the first one set.
      {"LC_ALL=ru_RU.UTF-8 LC_MESSAGES=en_GB.UTF-8", russian},
      {"LC_ALL= LANG=ru_RU.UTF-8", russian},
      {"LC_ALL= LC_MESSAGES=ru LANG=C", russian},
      {"LC_ALL= LC_MESSAGES=ru_UA", russian},
      {"LC_ALL=C.UTF-8 LC_MESSAGES=ru_RU.UTF-8 LANG=ru_RU.UTF-8", english},
      {"LC_ALL=", english},
      {"LC_ALL= LANG=de_DE.UTF-8", english},
      {"LC_ALL= LANG=rue_UA", english},
      // LANGUAGE before them all, even the C locale.
      {"LANGUAGE=ru", russian},
      {"LC_ALL= LANG=en_US.UTF-8 LANGUAGE=de:ru", russian},
      {"LC_ALL= LANG=ru_RU.UTF-8 LANGUAGE=en", english},
      {"LC_ALL= LANG=ru_RU.UTF-8 LANGUAGE=de:en:ru", english},
      {"LC_ALL= LANG=ru_RU.UTF-8 LANGUAGE=", russian},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env);
    const Outcome outcome = Run(c.env);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, c.err);
  }
}

TEST_F(NoDisplayTest, HelpAndVersionNeedNoDisplay) {
  const Outcome version = Run("", "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("tovrate 2.2.0\n")) << version.out;
  const Outcome help = Run("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: tovrate")) << help.out;
  EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace tovrate
