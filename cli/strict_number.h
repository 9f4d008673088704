// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Numbers given by scripts, which are written once and run in any locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/calc_inputs.h"
#include "cli/options.h"

namespace tovrate::cli {

// The largest size (MB) or bitrate (kbit/s) the strict reading takes: the
// report's bitrate of any length then fits its 64 bits.
inline constexpr long double kLargestStrictNumber = 1e15L;

// The value of a size or bitrate given on the command line: TextToNumber's
// grammar with the current decimal separator, "." accepted as well and
// standing for it (not both in one number), from 0 to kLargestStrictNumber.
// Throws UsageError naming the option of `input` and saying why the text is
// refused: no number, hexadecimal, NaN or infinite, a "," that is not the
// separator, both "." and the separator, negative, or too large. The
// message quotes `given` where the number is part of it ("700MB").
long double StrictNumber(std::string_view text, CalcInput input,
                         std::optional<std::string_view> given = std::nullopt);

// `text`, which StrictNumber takes, rewritten for TextToNumber with the
// current decimal separator. Throws as StrictNumber.
std::string StrictNumberText(std::string_view text, CalcInput input);

// Whether StrictNumber takes `text` as a number, whatever its value.
[[nodiscard]] bool IsStrictNumber(std::string_view text);

// Reads with StrictNumber every size and bitrate the command line gives the
// run `options` asks for: the report's target size and the audio number of
// its mode, or a plan's or check's target size (without --media, with its
// unit, as PlanSizeBytes reads it) and each track's number. A size measured from a file is none of
// them. Throws UsageError for the first one refused.
void CheckStrictNumbers(const Options& options);

}  // namespace tovrate::cli
