// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// tovrate-calc's exit statuses and the kinds of error it reports: each kind
// has one name (the "kind" of --json) and one status, given in one table,
// from which --help lists them too.
#pragma once

#include <string>
#include <string_view>

#include "base/errors.h"

namespace tovrate::cli {

enum ExitStatus : int {
  kUsable = 0,     // a complete result that can be used
  kFailed = 1,     // a file, calculation or console error
  kUsage = 2,      // the command line cannot be run
  kNotUsable = 3,  // a complete result that cannot be used (oversize, no room, over)
  // The encode stopped by a signal: 128 and the signal's number, as a
  // shell gives it.
  kInterrupted = 130,  // SIGINT
  kTerminated = 143,   // SIGTERM
};

enum class FailureKind {
  kUsage,  // the command line: options, values, numbers refused
  kConversion,
  kFile,
  kOverflow,
  kZeroDivide,
  kInvalidOperation,
  kFilm,
  kProgram,
  kOther,
  kConsole,      // the arguments could not be read or an output not written
  kInterrupted,  // --encode stopped by SIGINT
  kTerminated,   // --encode stopped by SIGTERM
};

// The kind of the program's error of kind `kind`.
FailureKind FailureKindOf(ErrorKind kind);

// "usage", "conversion", "file", ...: the kind's name in the outputs.
std::string_view KindName(FailureKind kind);

// The exit status an error of the kind ends the run with.
ExitStatus ExitStatusOf(FailureKind kind);

// The names of the kinds that end a run with `status`, joined by ", "
// ("conversion, file, ..."), for the help.
std::string KindNamesOf(ExitStatus status);

}  // namespace tovrate::cli
