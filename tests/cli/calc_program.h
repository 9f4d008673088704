// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Runs the tovrate-calc program with its stdout and stderr caught in files.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tovrate {

// The report's six lines as the program prints them.
inline std::string Report(const std::string& length, const std::string& total,
                          const std::string& audio, const std::string& video,
                          const std::string& bitrate) {
  return "Длина видео (сек): " + length + "\nРазмер файла (Мб): " + total +
         "\nРазмер аудио (Мб): " + audio + "\nРазмер видео (Мб): " + video +
         "\n\nБИТРЕЙТ  (кбит/с): " + bitrate + "\n";
}

struct CalcResult {
  int status;
  std::string out;
  std::string err;
};

// The environment of a run in the English C locale, and in a Russian one
// (a comma separator) that the build generates beside the tests; glibc's
// own leak in loading it is kept out of the sanitizer build's report.
inline const std::string kEnglishLocale = "LC_ALL=C.UTF-8";
inline const std::string kRussianLocale =
    "LOCPATH=" TOVRATE_TEST_LOCPATH
    " LC_ALL=ru_RU.UTF-8"
    " LSAN_OPTIONS=suppressions=" TOVRATE_TEST_LSAN_SUPPRESSIONS ":print_suppressions=0";

class CalcProgramTest : public TempFolderTest {
 protected:
  // Runs the program with `arguments` in the environment `env`, standard
  // input empty; stdout goes to `out` (a file by default).
  CalcResult Run(const std::vector<std::string>& arguments, const std::string& env = kEnglishLocale,
                 const std::string& out = "") {
    const std::string out_path = out.empty() ? Path("out") : out;
    std::string command = env + " " + Quote(TOVRATE_CALC);
    for (const std::string& argument : arguments) {
      command += " " + Quote(argument);
    }
    command += " >" + Quote(out_path) + " 2>" + Quote(Path("err")) + " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out.empty() ? Slurp(out_path) : "",
            Slurp(Path("err"))};
  }

 private:
  static std::string Quote(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument) {
      quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
  }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

}  // namespace tovrate
