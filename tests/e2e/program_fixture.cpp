// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "tests/e2e/program_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tovrate::testing {

namespace {

// How long the program may take to show its window: the sanitizer build
// starts several times slower than the normal one.
constexpr int kStartTimeoutMs = 15000;
constexpr int kExitTimeoutMs = 10000;

}  // namespace

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path == nullptr ? "" : path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string ProgramLeakOptions(const std::string& suppressions) {
  const char* given = std::getenv("LSAN_OPTIONS");
  std::string options = "LSAN_OPTIONS=";
  if (given != nullptr && *given != '\0') {
    options += std::string(given) + ":";
  }
  return options + "suppressions=" + suppressions;
}

std::vector<std::string> ProgramStartEnvironment(const std::vector<std::string>& added) {
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "LANGUAGE=ru", ProgramLeakOptions()};
  environment.insert(environment.end(), added.begin(), added.end());
  return environment;
}

void ProgramTest::SetUp() {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
    if (!OnPath(tool)) {
      GTEST_SKIP() << tool << " is not installed";
    }
  }
  TempFolderTest::SetUp();
  // Installed but not starting is a fault, not a reason to skip.
  server_ = std::make_unique<XvfbServer>();
  ASSERT_TRUE(server_->Available()) << server_->Problem();
  user_ = std::make_unique<DesktopUser>(*server_);
  ASSERT_TRUE(user_->Connected());
  program_ = Path("bin/tovrate");
  std::filesystem::create_directory(FsPath(Path("bin")));
  std::filesystem::copy_file(TOVRATE_PROGRAM, FsPath(program_));
  std::filesystem::create_directories(FsPath(Path(TOVRATE_TRANSLATIONS_DIR)));
  std::filesystem::copy(TOVRATE_BUILD_DIR "/" TOVRATE_TRANSLATIONS_DIR,
                        FsPath(Path(TOVRATE_TRANSLATIONS_DIR)));
}

void ProgramTest::TearDown() {
  if (running_ > 0) {
    WaitForExit(running_, 0);  // kills it
    running_ = -1;
  }
  user_.reset();
  server_.reset();
  TempFolderTest::TearDown();
}

void ProgramTest::WriteSettings(const std::string& text) const {
  std::ofstream file(FsPath(program_ + ".ini"), std::ios::binary);
  file << text;
  ASSERT_TRUE(file.good());
}

std::string ProgramTest::ReadSettings(const std::string& missing) const {
  std::ifstream file(FsPath(program_ + ".ini"), std::ios::binary);
  if (!file) {
    return missing;
  }
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void ProgramTest::StartProgram(const std::vector<std::string>& environment) {
  StartCommand({program_}, ProgramStartEnvironment(environment));
}

void ProgramTest::StartCommand(const std::vector<std::string>& argv,
                               const std::vector<std::string>& environment) {
  running_ = server_->Spawn(argv, environment);
  ASSERT_GT(running_, 0);
  ASSERT_TRUE(user_->WaitForWindow(kWindowTitle, kStartTimeoutMs))
      << "no framed window titled \"" << kWindowTitle << "\"";
}

int ProgramTest::CloseThroughWindowManager() {
  // Pressing Alt+F4 through XTEST soon after the window has mapped is now
  // and then lost before openbox acts on it; the window manager's own close
  // request is not, and the program gets the same WM_DELETE_WINDOW.
  user_->CloseThroughWindowManager();
  const int status = WaitForExit(running_, kExitTimeoutMs);
  running_ = -1;
  return status;
}

}  // namespace tovrate::testing
