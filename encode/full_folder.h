// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Whether a program that failed while writing into a folder ran out of
// room there: its own message does not always say so (x264 says only that
// its statistics "could not be written to").
#pragma once

#include <string>

namespace tovrate::encode {

// Whether the file system holding `folder` ("" for the current one) is
// full for this process: less than a MiB free, or no file left to make.
// False where it cannot be asked.
[[nodiscard]] bool FolderIsFull(const std::string& folder);

// Whether a program's message tells of a full device (strerror(ENOSPC)).
[[nodiscard]] bool TellsOfFullDevice(const std::string& message);

}  // namespace tovrate::encode
