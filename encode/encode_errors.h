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

// Extra encoder options that cannot be used: a text that cannot be split
// into words, or an option that the encode sets itself; what() says which.
class EEncoderOptionsError : public Exception {
 public:
  using Exception::Exception;
};

// A film that cannot be cut into one file a disc: too few key frames.
class ECutError : public Exception {
 public:
  using Exception::Exception;
};

// The encode was stopped by a signal (SIGINT, SIGTERM) after its encoder
// was ended and its files removed.
class EInterrupted : public Exception {
 public:
  explicit EInterrupted(int signal);
  int Signal() const { return signal_; }

 private:
  int signal_;
};

}  // namespace tovrate::encode
