// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <csignal>

#include "cli/console.h"

namespace tovrate::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 1 the range is empty, and so is the result.
  return std::vector<std::string>(argv + 1, argv + argc);
}

void KeepRunningOnBrokenPipes() {
  // With the signal ignored, the write fails with EPIPE, which WriteAndFlush turns into a
  // ConsoleError.
  std::signal(SIGPIPE, SIG_IGN);
}

void Write(Stream stream, std::string_view text) {
  WriteAndFlush(stream == Stream::kOut ? stdout : stderr, text);
}

}  // namespace tovrate::cli
