// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program's arguments and its two output streams, in UTF-8 on every
// platform.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace tovrate::cli {

// Reading the arguments or writing to stdout or stderr failed; what() is
// the system's reason.
class ConsoleError : public Exception {
 public:
  using Exception::Exception;
};

// The arguments after the program name, in UTF-8. On Windows they are read
// from the UTF-16 command line, whatever the ANSI code page; elsewhere they
// are taken as they come.
std::vector<std::string> ProgramArguments(int argc, char** argv);

enum class Stream { kOut, kErr };

// Writes all of `text` (UTF-8) to the stream and flushes it. A Windows
// console gets the text as UTF-16, so that it shows any character; a pipe
// or a file gets the UTF-8 bytes. Throws ConsoleError when a write or the
// flush fails.
void Write(Stream stream, std::string_view text);

// Makes a write to a pipe that nobody reads any more fail with ConsoleError
// instead of ending the program, so that losing one stream costs only what
// goes to it.
void KeepRunningOnBrokenPipes();

// Writes all of `text` to `file` and flushes it; throws ConsoleError with
// the C library's reason when that fails.
void WriteAndFlush(std::FILE* file, std::string_view text);

}  // namespace tovrate::cli
