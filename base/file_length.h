// Measuring an audio file the way the browse button does.
#pragma once

#include <cstdint>
#include <string>

namespace tovrate {

// Opens the existing file at `path` (UTF-8; never created) for reading and
// writing, shared with other programs for reading and writing, reads its
// length and closes it again at once, also when reading the length fails.
// Gives the whole length in bytes, also for files of 2 GiB and more.
// Throws EInOutError with the Windows-style error code of the failed step:
// 2 for a missing file, 3 for a missing folder, 4 when no more files can be
// opened, 5 for a denied or read-only file or medium and for a folder, 32
// for a file that another program holds, others as the platform gives them.
std::int64_t MeasureFileLength(const std::string& path);

}  // namespace tovrate
