// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program's error classes. Every error carries the message that the
// default error box shows; only the event boundary catches them.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "base/calc_inputs.h"

namespace tovrate {

// What kind of error an error is, for callers that report kinds.
enum class ErrorKind {
  kOther,
  kConversion,
  kFile,
  kOverflow,
  kZeroDivide,
  kInvalidOperation,
  kFilm,     // a file that cannot be read as a film
  kProgram,  // an outside program that cannot be started or run
};

// Base of every error the program raises. `what()` is the UTF-8 message.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message, std::optional<CalcInput> input = std::nullopt)
      : std::runtime_error(message), input_(input) {}
  // The message as the error box shows it (see ErrorBoxText).
  std::string Message() const { return what(); }
  // Each class names its own kind.
  virtual ErrorKind Kind() const { return ErrorKind::kOther; }
  // The input the error came from, where there is one.
  std::optional<CalcInput> Input() const { return input_; }

 private:
  std::optional<CalcInput> input_;
};

// A text that is no number: "'<text>' is not a valid floating point value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  // Builds the conversion error for `text`, which is quoted unchanged, the
  // text of `input` where it is one.
  static EConvertError InvalidFloat(const std::string& text,
                                    std::optional<CalcInput> input = std::nullopt);
  ErrorKind Kind() const override { return ErrorKind::kConversion; }
};

// Base of the floating-point errors.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};

// A result beyond the double range: "Floating point overflow".
class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
  ErrorKind Kind() const override { return ErrorKind::kOverflow; }
};

// A division of a non-zero value by zero: "Floating point division by zero".
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
  ErrorKind Kind() const override { return ErrorKind::kZeroDivide; }
};

// An invalid operation, such as truncating a value outside the signed 64-bit
// range: "Invalid floating point operation".
class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
  ErrorKind Kind() const override { return ErrorKind::kInvalidOperation; }
};

// A failed file operation. `ErrorCode` is the Windows-style error code; the
// message follows from it: 2 "File not found", 3 "Invalid filename",
// 4 "Too many open files", 5 "File access denied", any other "I/O error <code>".
class EInOutError : public Exception {
 public:
  explicit EInOutError(int error_code, std::optional<CalcInput> input = std::nullopt);
  int ErrorCode() const { return error_code_; }
  ErrorKind Kind() const override { return ErrorKind::kFile; }

 private:
  int error_code_;
};

// A path that names no regular file the program can read, where a file is
// read whole (a film, a track's file, an extra file); what() says why in
// the program's words (base/file_words.h).
class EUnreadableFile : public Exception {
 public:
  using Exception::Exception;
  ErrorKind Kind() const override { return ErrorKind::kFile; }
};

// The text of the default error box for `message`: a full stop is appended
// when the message is not empty and its last character sorts after "."
// ("abc" -> "abc.", "Done." and "Oops!" and "(x)" stay). UTF-8 aware: the
// last character is the last code point.
std::string ErrorBoxText(const std::string& message);

}  // namespace tovrate
