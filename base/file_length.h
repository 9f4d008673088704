// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Measuring an audio file the way the browse button does.
#pragma once

#include <cstdint>
#include <string>

namespace tovrate {

// Opens the existing file at `path` (UTF-8; never created) for reading only,
// shared with other programs for reading and writing, without waiting (a
// FIFO without a writer returns at once), reads its length from the open
// file's status and closes it again at once, also when that fails. Gives the
// whole length in bytes, also for files of 2 GiB and more. Throws
// EInOutError with the Windows-style error code of the failed step: 2 for a
// missing file, 3 for a missing folder, 4 when no more files can be opened,
// 5 for a denied file and for a folder, 32 for a file that another program
// holds; any other failure gets the fitting Windows code, never a raw
// number of this platform. The error names the audio file as its input.
std::int64_t MeasureFileLength(const std::string& path);

}  // namespace tovrate
