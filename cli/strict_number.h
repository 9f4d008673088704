// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Numbers given by scripts, which are written once and run in any locale.
#pragma once

#include <string>
#include <string_view>

#include "base/calc_inputs.h"
#include "cli/options.h"

namespace tovrate::cli {

// The text of a number given on the command line, rewritten for
// TextToNumber with the current decimal separator: "." is accepted as well
// as the separator and stands for it. Apart from that the text is read by
// TextToNumber's own grammar.
// Throws EConvertError, quoting `text` unchanged and naming `input`, when
// TextToNumber would refuse the rewritten text, and for a text that holds
// both "." and another separator ("1.000,5" could mean either).
std::string StrictNumberText(std::string_view text, CalcInput input);

// Reads `text` as StrictNumberText and TextToNumber do; false when they
// would refuse it.
[[nodiscard]] bool TryStrictNumber(std::string_view text, long double& value);

// Throws UsageError naming the option of `input` when `value`, read from
// `text`, is below zero: no size or bitrate can be negative.
void RefuseNegative(long double value, std::string_view text, CalcInput input, bool json = false);

// Refuses, as a usage error naming the option, a target size, audio bitrate
// or audio size of `options` that StrictNumberText reads as a number below
// zero: none of them can be negative. A text that is no number is left for
// the calculation to refuse. Throws UsageError.
void RefuseNegativeNumbers(const Options& options);

}  // namespace tovrate::cli
