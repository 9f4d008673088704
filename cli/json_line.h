// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The end that every JSON output of tovrate-calc shares.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "cli/outcome.h"

namespace tovrate::cli {

// `object` with the outcome's "warnings" ([{"kind", "text"}]) and "error"
// (null or {"kind", "message"}) added last, as one line ending in a line
// break. A text that is not valid UTF-8 has a replacement character for its
// bad bytes rather than failing the output.
std::string JsonLine(nlohmann::ordered_json object, const Outcome& outcome);

}  // namespace tovrate::cli
