// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The names tovrate-calc's outputs give the kinds of warnings (the errors'
// are in exit_status.h).
#pragma once

#include <string_view>

#include "calc/calc_window.h"
#include "cli/outcome.h"

namespace tovrate::cli {

// "zero-length", "no-file" or "oversize".
std::string_view KindName(TWarningKind kind);

// "no-room" or "packets-assumed".
std::string_view KindName(PlanWarningKind kind);

// The name of either kind of warning.
std::string_view KindName(const Warning::Kind& kind);

}  // namespace tovrate::cli
