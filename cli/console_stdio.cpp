// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <cerrno>
#include <cstring>

#include "cli/console.h"

namespace tovrate::cli {

void WriteAndFlush(std::FILE* file, std::string_view text) {
  // Cleared so that an error left by an earlier call is not given as the reason.
  errno = 0;
  const bool complete = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The flush stands first so that it runs even after a short write; ferror also catches an error
  // the stream still carries from before.
  if (std::fflush(file) != 0 || !complete || std::ferror(file) != 0) {
    throw ConsoleError(errno != 0 ? std::strerror(errno) : "write failed");
  }
}

}  // namespace tovrate::cli
