// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The texts of --help and --version: the complete reference of the command
// line, from which the manual page is made.
#pragma once

#include <string>

namespace tovrate::cli {

// The --help text, ending in a line break.
std::string HelpText();

// The --version text: the line "tovrate-calc <version>", then the copyright
// and the licence, ending in a line break.
std::string VersionText();

}  // namespace tovrate::cli
