// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/update_lock.h"

#include <vector>

#include "settings/path_parts.h"
#include "settings/replace_file.h"

namespace tovrate {

// Ties a write to one advisory lock on the file's folder, so writers of different files in the
// same folder also wait for each other, and sweeps leftover temporary files from that folder.
FileUpdateLock::FileUpdateLock(FileSystem& file_system, const std::string& file)
    : file_system_(file_system), lock_(file_system.LockFolder(FolderOf(file))) {}

FileUpdateLock::~FileUpdateLock() {
  // An empty handle means LockFolder gave none, so there is nothing to release.
  if (lock_) {
    file_system_.Unlock(*lock_);
  }
}

void RemoveStaleTemporaryFiles(FileSystem& file_system, const std::string& file) {
  const std::string folder = FolderOf(file);
  const std::optional<std::vector<std::string>> names = file_system.FolderEntries(folder);
  if (!names) {
    return;
  }
  for (const std::string& name : *names) {
    if (IsTemporaryFileName(name, file)) {
      file_system.Remove(folder + "/" + name);
    }
  }
}

}  // namespace tovrate
