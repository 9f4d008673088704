// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A plan's and a check's outcome as text and as JSON.
#pragma once

#include <string>

#include "cli/outcome.h"

namespace tovrate::cli {

// The plan's parts in bytes and the video bitrate, the encode's tries and
// the check's lines, as far as the outcome has them; with `bitrate_only`
// just the plan's bitrate. The
// bitrate is in kbit/s of 1000 bits, as encoders count.
std::string PlanText(const Outcome& outcome, bool bitrate_only);

// One JSON object on one line: length_s and plan (target_bytes,
// filesystem_bytes, audio_bytes, extra_bytes, overhead_bytes, margin_bytes,
// video_bytes, encoder_bitrate_kbps), or with `checking` check (files and
// total); with `encoding` the plan, the check of the files made and encode
// (tries, kept_try, bitrate_kbps, files); then warnings and error as in
// the report's object; what was not worked out is null.
std::string PlanJson(const Outcome& outcome, bool checking, bool encoding = false);

}  // namespace tovrate::cli
