// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The plan of a film that fills its discs, and the check of finished files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/outcome.h"
#include "reader/film_facts.h"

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

// A plan with what it read of its source, for the encode.
struct SourcePlan {
  PlanOutcome plan;
  std::optional<reader::FilmFacts> source;
  std::int64_t source_bytes = 0;  // the source file's size
  std::int64_t per_disc_usable_bytes = 0;
};

// The plan that Plan() records, with the warnings put into `outcome`;
// throws what Plan() records as an error. The numbers must have been
// checked (CheckStrictNumbers).
SourcePlan PlanWithSource(const Options& options, Outcome& outcome);

// --check's look at `paths`, one a disc of the options' target; throws
// what Check() records as an error.
CheckOutcome CheckPaths(const std::vector<std::string>& paths, const Options& options);

// Runs `work` on a new outcome and records an error it raises there, as
// the plan and the check do: a usage error of kind usage, any other of
// the kind of its error.
Outcome Guarded(const std::function<void(Outcome&)>& work);

}  // namespace tovrate::cli
