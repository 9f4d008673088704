// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// An outcome as text for a terminal or a script: the report on stdout, the
// warnings and the error on stderr.
#pragma once

#include <string>

#include "cli/outcome.h"

namespace tovrate::cli {

// The report lines, each ending in a line break; with `bitrate_only` just
// the bitrate's value, when the report got that far.
std::string ReportText(const Outcome& outcome, bool bitrate_only);

// Every line of every warning with "warning: " in front, then the error as
// "error: <message>"; each line ends in a line break.
std::string DiagnosticsText(const Outcome& outcome);

}  // namespace tovrate::cli
