// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "tests/indicator/quiet_child.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace tovrate::indicator::testing {

namespace {

// The name of a "NAME=value" entry.
std::string_view NameOf(std::string_view entry) {
  // An entry without "=" comes back whole, as find() then gives npos, so a bare "DISPLAY" in
  // `unset` matches the inherited "DISPLAY=:0".
  return entry.substr(0, entry.find('='));
}

}  // namespace

pid_t SpawnQuietly(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment,
                   const std::vector<std::string>& unset) {
  std::vector<std::string> entries = environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view name = NameOf(*entry);
    const auto named = [name](std::string_view other) { return NameOf(other) == name; };
    if (std::none_of(environment.begin(), environment.end(), named) &&
        std::none_of(unset.begin(), unset.end(), named)) {
      entries.emplace_back(*entry);
    }
  }
  // These pointers lead into the strings of `entries`, which must neither grow nor change from
  // here until the exec.
  std::vector<char*> envp;
  for (std::string& entry : entries) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> arg_pointers;
  for (std::string& arg : args) {
    arg_pointers.push_back(arg.data());
  }
  arg_pointers.push_back(nullptr);
  // Both pointer arrays are complete by now, so the child need not allocate. A failed fork gives
  // -1, which goes back to the caller.
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvpe(arg_pointers[0], arg_pointers.data(), envp.data());
    // Reached only when the exec failed; _exit leaves the parent's exit handlers and its copied
    // stdio buffers alone.
    _exit(127);
  }
  return pid;
}

}  // namespace tovrate::indicator::testing
