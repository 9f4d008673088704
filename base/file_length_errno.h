// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Windows-style error code of a failed POSIX file operation, so that a
// failed measurement reports the messages the program's users know.
#pragma once

#include <string>

namespace tovrate {

// The error code for `errno_value`, raised by an operation on `path`:
//   ENOENT                         -> 2 (file not found) when the folder that
//                                     should hold the file exists, else
//                                     3 (path not found)
//   ENXIO, ENODEV                  -> 2 (file not found): nothing is behind
//                                     the device's name
//   ENOTDIR, ELOOP                 -> 3 (path not found)
//   EMFILE, ENFILE                 -> 4 (too many open files)
//   EACCES, EPERM, EROFS, EISDIR   -> 5 (access denied)
//   ETXTBSY, EBUSY, EWOULDBLOCK    -> 32 (sharing violation): another
//                                     program holds the file
//   EIO                            -> 1117 (I/O device error)
//   ENAMETOOLONG                   -> 206 (file name too long)
//   any other                      -> 5 (access denied): the file cannot be
//                                     opened; this platform's own numbers
//                                     mean other things on Windows
int InOutErrorCodeForErrno(int errno_value, const std::string& path);

// Whether the folder part of `path` (everything before its last "/", with
// trailing "/" ignored; "." when there is none) is an existing folder.
bool ParentFolderExists(const std::string& path);

}  // namespace tovrate
