// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Keeps the writers of one file, in any number of processes, from
// interleaving their read-change-replace steps.
#pragma once

#include <optional>
#include <string>

#include "settings/file_system.h"

namespace tovrate {

// The advisory lock of the folder that holds the file `file` (the end of
// its links), held from construction to destruction. Every writer takes it
// before it reads the old contents and keeps it past the rename, so each
// one's changes are made to the file the one before it left. Waits while
// another process holds it. Where the folder cannot be opened, nothing is
// held and the write goes ahead alone: it is still whole, but may undo a
// change another process makes at the same moment.
class FileUpdateLock {
 public:
  FileUpdateLock(FileSystem& file_system, const std::string& file);
  ~FileUpdateLock();
  FileUpdateLock(const FileUpdateLock&) = delete;
  FileUpdateLock& operator=(const FileUpdateLock&) = delete;

  // Whether the lock is held.
  [[nodiscard]] bool Held() const { return lock_.has_value(); }

 private:
  FileSystem& file_system_;
  std::optional<FileHandle> lock_;
};

// Removes the new files that replaces of `file` left beside it
// (IsTemporaryFileName) when their processes died between making and
// renaming them. Only while the FileUpdateLock is held: no living writer
// has one then. Reports nothing; what cannot be removed stays.
void RemoveStaleTemporaryFiles(FileSystem& file_system, const std::string& file);

}  // namespace tovrate
