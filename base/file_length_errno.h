// The Windows-style error code of a failed POSIX file operation, so that a
// failed measurement reports the messages the program's users know.
#pragma once

#include <string>

namespace tovrate {

// The error code for `errno_value`, raised by an operation on `path`:
//   ENOENT                         -> 2 (file not found) when the folder that
//                                     should hold the file exists, else
//                                     3 (path not found)
//   ENOTDIR                        -> 3 (path not found)
//   EMFILE, ENFILE                 -> 4 (too many open files)
//   EACCES, EPERM, EROFS, EISDIR   -> 5 (access denied)
//   ETXTBSY                        -> 32 (sharing violation)
//   EIO                            -> 1117 (I/O device error)
//   ENAMETOOLONG                   -> 206 (file name too long)
//   any other                      -> `errno_value` itself
int InOutErrorCodeForErrno(int errno_value, const std::string& path);

// Whether the folder part of `path` (everything before its last "/", with
// trailing "/" ignored; "." when there is none) is an existing folder.
bool ParentFolderExists(const std::string& path);

}  // namespace tovrate
