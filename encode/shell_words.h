// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Options given as one text, split into words as a POSIX shell splits them,
// without running one: the encoder's extra options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovrate::encode {

// The words of `text`: blanks (space, tab, line end) part them; '...'
// keeps everything up to the next ' as it is; "..." keeps everything but
// \" \\ \$ \` and a backslash before a line end, which take the backslash
// away; outside quotes a backslash keeps the character after it (and
// drops a line end). Throws EEncoderOptionsError for a quote without its
// end and a backslash that ends the text. Nothing is expanded: $, `, *, ~ and the like are
// characters like any other. "" and '' are empty words.
[[nodiscard]] std::vector<std::string> SplitShellWords(std::string_view text);

}  // namespace tovrate::encode
