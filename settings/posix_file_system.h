// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// FileSystem over the POSIX file calls.
#pragma once

#include "settings/file_system.h"

namespace tovrate {

// The real files, through open, read, write, fsync and rename. Interrupted
// calls are repeated; no call blocks on anything but the disk.
class PosixFileSystem : public FileSystem {
 public:
  FileContents ReadFile(const std::string& path) override;
  OpenStatus OpenForWriting(const std::string& path, FileHandle& handle) override;
  CreateStatus CreateNewFile(const std::string& path, unsigned mode, FileHandle& handle) override;
  std::optional<FileStatus> Status(FileHandle handle) override;
  bool SetPermissionBits(FileHandle handle, unsigned mode) override;
  [[nodiscard]] bool SetOwner(FileHandle handle, unsigned owner, unsigned group) override;
  std::optional<std::string> LinkTarget(const std::string& path) override;
  [[nodiscard]] bool Write(FileHandle handle, std::string_view bytes) override;
  bool Truncate(FileHandle handle, std::uint64_t size) override;
  [[nodiscard]] bool Sync(FileHandle handle) override;
  bool Close(FileHandle handle) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  bool SyncFolder(const std::string& folder) override;
  CreateStatus CreateUnnamedFile(const std::string& folder, unsigned mode,
                                 FileHandle& handle) override;
  bool Link(FileHandle handle, const std::string& path) override;
  std::optional<std::vector<std::string>> FolderEntries(const std::string& folder) override;
  std::optional<FileHandle> LockFolder(const std::string& folder) override;
  void Unlock(FileHandle lock) override;
};

}  // namespace tovrate
