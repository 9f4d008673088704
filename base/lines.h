// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Splitting a text into its lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovrate {

// The lines of `text`. Each "\r\n", "\r" or "\n" ends a line; the text after
// the last break is a line only when it is not empty, so a break at the very
// end adds no empty line and the empty text has none. "\n\r" is two breaks.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace tovrate
