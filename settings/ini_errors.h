// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The error of a settings-file write that could not be made.
#pragma once

#include <string>

#include "base/errors.h"

namespace tovrate {

// A write to an INI file failed: "Unable to write to <path>".
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
  // Builds the write error for the file at `path`, which is quoted unchanged.
  static EIniFileException UnableToWrite(const std::string& path);
};

}  // namespace tovrate
