// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Refusing what is not a regular file before it is read whole: a FIFO or a
// device never ends (/dev/zero) or ends at once (/dev/null), and a folder
// has no bytes of its own.
#pragma once

#include <string>

namespace tovrate {

// Throws EUnreadableFile, in the words of base/file_words.h, unless `path`
// (UTF-8) names a regular file, links followed, that opens for reading.
// Opens nothing but a regular file: a device may act on being opened.
void RequireRegularFile(const std::string& path);

}  // namespace tovrate
