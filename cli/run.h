// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// One calculation for the command line.
#pragma once

#include "cli/options.h"
#include "cli/outcome.h"

namespace tovrate::cli {

// Runs the window's calculation on the options through an in-memory window,
// with the current decimal separator. By default the numbers are read by
// StrictNumber first (one it refuses is a usage error, before any file is
// measured) and an oversize warning makes the result not usable; with
// --window-rules the texts go to the calculation as they are and every
// complete report is usable. An error of the calculation or of measuring
// the audio file ends the run: it is recorded in the outcome with the
// report lines written before it.
Outcome Calculate(const Options& options);

// The outcome of a command line that could not be run.
Outcome UsageOutcome(const UsageError& error);

}  // namespace tovrate::cli
