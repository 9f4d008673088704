// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program on a private Xvfb with the openbox window manager, and a
// person at its screen. The program runs as a copy in the test's own folder
// (bin/tovrate, with its translations in share/, as in the build folder), so
// its settings file (the program's path with ".ini") is the test's own and
// nothing is written beside the build.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/desktop_user.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb_server.h"

namespace tovrate::testing {

// The window's title, which the tests find it by.
inline constexpr const char* kWindowTitle = "MIRDANE Tovrate v2.2";

// LSAN_OPTIONS for the program: in the sanitizer build it reports leaks at
// exit, and those of the system's own libraries, listed in `suppressions`,
// are not the program's.
std::string ProgramLeakOptions(const std::string& suppressions = TOVRATE_LSAN_SUPPRESSIONS);

// The environment the tests start the program in: the C locale with UTF-8
// ("." separates decimals), the window in Russian (LANGUAGE, which only the
// choice of the window's language reads) and ProgramLeakOptions, with
// `added` after them, where a later entry wins.
std::vector<std::string> ProgramStartEnvironment(const std::vector<std::string>& added = {});

// Whether an executable `name` is in a folder of PATH.
bool OnPath(const std::string& name);

// The UTF-8 `path` as a file system path.
std::filesystem::path FsPath(const std::string& path);

class ProgramTest : public TempFolderTest {
 protected:
  // Starts the X server and copies the program; skips the test when Xvfb,
  // openbox or xdotool is not installed, fails it when the server or the
  // window manager does not start.
  void SetUp() override;
  // Ends a program that is still running.
  void TearDown() override;

  // Writes `text` as the whole settings file.
  void WriteSettings(const std::string& text) const;
  // The settings file's contents; `missing` when there is no file.
  std::string ReadSettings(const std::string& missing = "<no settings file>") const;

  // Starts the program with ProgramStartEnvironment(environment) and waits until
  // the window manager has framed its window; a fatal failure when that
  // does not happen.
  void StartProgram(const std::vector<std::string>& environment = {});
  // Starts `argv` (a program, or a command that runs one) with `environment`
  // added, and waits as StartProgram does.
  void StartCommand(const std::vector<std::string>& argv,
                    const std::vector<std::string>& environment);
  // Closes the window as its close box does, through the window manager,
  // and gives the program's exit status: -1 when it has not exited within a few
  // seconds (it is then killed) or died of a signal.
  int CloseThroughWindowManager();

  // The program's copy.
  const std::string& Program() const { return program_; }
  const XvfbServer& Server() const { return *server_; }
  const DesktopUser& User() const { return *user_; }
  // For taking another window (WaitForWindow).
  DesktopUser& User() { return *user_; }

 private:
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<DesktopUser> user_;
  std::string program_;
  pid_t running_ = -1;
};

}  // namespace tovrate::testing
