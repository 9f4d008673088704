// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// --encode in a build without the encode: it runs ffmpeg through POSIX.
#include "cli/encode_run.h"
#include "cli/plan_run.h"

namespace tovrate::cli {

Outcome Encode(const Options&) {
  return Guarded([](Outcome&) {
    throw Exception("--encode: this build of tovrate-calc runs no encoder (POSIX only)");
  });
}

}  // namespace tovrate::cli
