// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The plan of a film that fills its discs, and the check of finished files.
#pragma once

#include "cli/options.h"
#include "cli/outcome.h"

namespace tovrate::cli {

// Plans the film of --container or --media: target, file system, audio
// tracks, extra files and container overhead, and the video bitrate that
// fills the rest. Numbers are read as the strict mode reads them
// (StrictNumber, all of them before any file), with the current decimal
// separator; sizes in MiB. A plan without room for video is
// not usable (status 3, the warning "no-room"); an error ends the run with
// its status, as in the strict mode.
Outcome Plan(const Options& options);

// Checks each --check file against one disc's usable bytes and their sum
// against the whole target; status 3 when anything is over.
Outcome Check(const Options& options);

}  // namespace tovrate::cli
