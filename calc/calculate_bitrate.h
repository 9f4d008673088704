// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The bitrate calculation behind the start button.
#pragma once

#include <cstdint>

#include "calc/calc_window.h"

namespace tovrate {

// The length in seconds: hours x 3600 and minutes x 60 formed as signed
// 32-bit products (wrapping beyond that range), each converted to double,
// then added with the seconds in this order.
double DurationSeconds(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

// Clears the report, reads the inputs through `window`, corrects a zero
// length (to 1:30:00) and a missing audio file (to 80 MB) with their
// warnings, writes the six report lines, warns when the soundtrack does not
// fit, and moves the focus to the hours field.
// Throws EConvertError, naming the input, for a target or audio text that
// is no number, EOverflow for a quantity beyond the double range and
// EInvalidOp for a bitrate whose whole part lies outside the signed 64-bit
// range; each ends the run where it arises, leaving what was written so far.
void CalculateBitrate(TCalcWindow& window);

}  // namespace tovrate
