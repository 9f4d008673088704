// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Running a check as an unprivileged user, for the tests of a refusal:
// root reads and writes any file, whatever its permission bits say.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace tovrate {

// The user and group "nobody".
inline constexpr uid_t kNobodyUser = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

// Runs `check` in a child process as nobody when this process is root, else
// as this process's own user, and gives its result, a number from 0 to 254;
// none when the child could not change its user or did not end normally.
inline std::optional<int> RunAsNobody(const std::function<int()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 ||
                             ::setresgid(kNobodyGroup, kNobodyGroup, kNobodyGroup) != 0 ||
                             ::setresuid(kNobodyUser, kNobodyUser, kNobodyUser) != 0)) {
      ::_exit(255);
    }
    const int result = check();
    ::_exit(result >= 0 && result < 255 ? result : 254);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == 255) {
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

}  // namespace tovrate
