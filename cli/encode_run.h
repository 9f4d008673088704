// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// --encode: the plan, then the film made to fit by the encode.
#pragma once

#include "cli/options.h"
#include "cli/outcome.h"

namespace tovrate::cli {

// Plans the film of --source as Plan() does, encodes it into --encode's
// OUTPUT (one file a disc) through ffmpeg, telling the steps as they go,
// and checks the files kept as --check does. Status 0 when a try fits, 3
// when none does (the warning "no-fit" says how far the last was over),
// 130 or 143 after SIGINT or SIGTERM, 1 and 2 for errors as the plan's.
// A build without the encode (Windows) gives an error.
Outcome Encode(const Options& options);

}  // namespace tovrate::cli
