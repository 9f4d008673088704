// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The file operations behind the INI file. TIniFile reads and writes through
// this interface, so that a test can refuse or interrupt any single step of
// a write; SystemFileSystem() is the real one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrate {

// An open file of a FileSystem.
using FileHandle = int;

// What reading a whole file found.
enum class ReadStatus {
  kRead,     // the file was read
  kMissing,  // there is no such file (or no such folder on the way)
  kFailed,   // it exists but could not be read
};

// The result of FileSystem::ReadFile: the bytes when kRead, else empty.
struct FileContents {
  ReadStatus status = ReadStatus::kMissing;
  std::string bytes;
};

// What opening an existing file for writing found.
enum class OpenStatus {
  kOpened,   // the file is open for writing
  kMissing,  // there is no such file
  kFailed,   // it exists but cannot be written (read-only, not a plain file)
};

// What the status of an open file tells about keeping it as it is.
struct FileStatus {
  unsigned mode = 0;   // the permission bits (rwx for owner, group, others)
  unsigned owner = 0;  // the owning user's and group's numbers
  unsigned group = 0;
  unsigned links = 1;      // the number of names (hard links) the file has
  std::uint64_t size = 0;  // its length in bytes
};

// What creating a new file found.
enum class CreateStatus {
  kCreated,      // the new file is open for writing
  kExists,       // the name is taken
  kRefused,      // the folder allows no new file (access denied)
  kFailed,       // any other error: no space, no such folder, read-only disk
  kUnsupported,  // the file system cannot make a file without a name
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole contents of the file at `path`.
  virtual FileContents ReadFile(const std::string& path) = 0;

  // Opens the existing plain file `path` for writing at its start, changing
  // nothing in it. Sets `handle` when it gives kOpened.
  virtual OpenStatus OpenForWriting(const std::string& path, FileHandle& handle) = 0;

  // Creates the file `path`, which must not exist, open for writing, with
  // the permission bits `mode` less the process's file-creation mask. Sets
  // `handle` when it gives kCreated.
  virtual CreateStatus CreateNewFile(const std::string& path, unsigned mode,
                                     FileHandle& handle) = 0;

  // The status of an open file; no value when it cannot be read.
  virtual std::optional<FileStatus> Status(FileHandle handle) = 0;

  // Sets the permission bits of an open file exactly to `mode`.
  virtual bool SetPermissionBits(FileHandle handle, unsigned mode) = 0;

  // Gives an open file the owning user `owner` and group `group`; false
  // when this process may not (only root may give a file away).
  [[nodiscard]] virtual bool SetOwner(FileHandle handle, unsigned owner, unsigned group) = 0;

  // What the symbolic link `path` points to, as the link holds it (maybe a
  // relative path); no value when `path` is no symbolic link.
  virtual std::optional<std::string> LinkTarget(const std::string& path) = 0;

  // Writes all of `bytes` at the file's current position and moves past them.
  [[nodiscard]] virtual bool Write(FileHandle handle, std::string_view bytes) = 0;

  // Cuts the file to its first `size` bytes (or extends it to `size`).
  virtual bool Truncate(FileHandle handle, std::uint64_t size) = 0;

  // Returns once the file's contents are on the disk.
  [[nodiscard]] virtual bool Sync(FileHandle handle) = 0;

  // Closes the file; the handle is released even when it reports false.
  virtual bool Close(FileHandle handle) = 0;

  // Puts the file `from` in the place of `to` in one step: whoever opens
  // `to` finds either the old file or the new one.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;

  // Removes the file `path`.
  virtual bool Remove(const std::string& path) = 0;

  // Returns once the entries of `folder` (a rename in it) are on the disk.
  virtual bool SyncFolder(const std::string& folder) = 0;

  // Creates a file without a name in `folder`, open for writing, with the
  // permission bits `mode` less the file-creation mask; it vanishes when
  // closed unless Link names it. kUnsupported where the file system cannot.
  [[nodiscard]] virtual CreateStatus CreateUnnamedFile(const std::string& folder, unsigned mode,
                                                       FileHandle& handle) = 0;

  // Gives the open file `handle`, made by CreateUnnamedFile, the name
  // `path`, which must not exist.
  [[nodiscard]] virtual bool Link(FileHandle handle, const std::string& path) = 0;

  // The names of the entries of `folder` ("." and ".." left out); no value
  // when it cannot be read.
  [[nodiscard]] virtual std::optional<std::vector<std::string>> FolderEntries(
      const std::string& folder) = 0;

  // Takes the exclusive advisory lock of `folder` (flock), waiting while
  // another process holds it. No value when the folder cannot be opened or
  // locked. The lock is the process's until Unlock, or until it ends.
  [[nodiscard]] virtual std::optional<FileHandle> LockFolder(const std::string& folder) = 0;

  // Gives back a lock taken by LockFolder.
  virtual void Unlock(FileHandle lock) = 0;
};

// The running system's files (POSIX). Lives for the whole run.
FileSystem& SystemFileSystem();

}  // namespace tovrate
