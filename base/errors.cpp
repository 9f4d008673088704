// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/errors.h"

#include "base/utf8.h"

namespace tovrate {

EConvertError EConvertError::InvalidFloat(const std::string& text, std::optional<CalcInput> input) {
  return EConvertError("'" + text + "' is not a valid floating point value", input);
}

namespace {

// Codes without a text of their own keep their number, so 32 gives "I/O error 32".
std::string InOutMessage(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(code);
  }
}

}  // namespace

EInOutError::EInOutError(int error_code, std::optional<CalcInput> input)
    : Exception(InOutMessage(error_code), input), error_code_(error_code) {}

std::string ErrorBoxText(const std::string& message) {
  // Compares code points: "!" (0x21) and ")" (0x29) lie below "." (0x2E) and stay, while the "2"
  // (0x32) ending "I/O error 32" lies above it and gets a full stop.
  if (message.empty() || LastCodePoint(message) <= U'.') {
    return message;
  }
  return message + ".";
}

}  // namespace tovrate
