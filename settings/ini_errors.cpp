// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/ini_errors.h"

namespace tovrate {

EIniFileException EIniFileException::UnableToWrite(const std::string& path) {
  return EIniFileException("Unable to write to " + path);
}

}  // namespace tovrate
