// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The encode's own errors.
#pragma once

#include <string>

#include "base/errors.h"

namespace tovrate::encode {

// A program that cannot be found, started or read from; what() names it and
// says why ("ffmpeg: not found on PATH").
class EProgramError : public Exception {
 public:
  using Exception::Exception;
  ErrorKind Kind() const override { return ErrorKind::kProgram; }
};

// The output file or one of its temporary files that cannot be created,
// moved or replaced; what() names the file and says why.
class EOutputError : public Exception {
 public:
  using Exception::Exception;
  ErrorKind Kind() const override { return ErrorKind::kFile; }
};

}  // namespace tovrate::encode
