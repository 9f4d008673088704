// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/replace_file.h"

#include <unistd.h>

#include <optional>

#include "settings/path_parts.h"

namespace tovrate {

namespace {

constexpr unsigned kNewFileMode = 0666;
// As many links as the kernel follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;
constexpr std::string_view kTemporarySuffix = ".tmp";

// Overwrites the open file `handle`, `old_size` bytes long, with `bytes`,
// and closes it.
bool WriteInPlace(FileSystem& file_system, FileHandle handle, std::string_view bytes,
                  std::uint64_t old_size, const PaddedContents& padded) {
  const bool shrinks = padded && old_size > bytes.size();
  const bool written = file_system.Write(handle, shrinks ? padded(old_size) : bytes) &&
                       file_system.Truncate(handle, bytes.size()) && file_system.Sync(handle);
  const bool closed = file_system.Close(handle);
  return written && closed;
}

// Whether the new file `handle` could be given the old file's owner and
// group (nothing to do when it has them already).
bool TakeOwner(FileSystem& file_system, FileHandle handle, const FileStatus& old_status) {
  const std::optional<FileStatus> status = file_system.Status(handle);
  if (!status) {
    return false;
  }
  return (status->owner == old_status.owner && status->group == old_status.group) ||
         file_system.SetOwner(handle, old_status.owner, old_status.group);
}

// The new file, open as `handle`: named `temporary` already, or not yet.
struct NewFile {
  FileHandle handle = -1;
  bool named = false;
};

// Fills the new file, names it `temporary` when it has no name yet and puts
// it in the place of `path`; removes it again when a step fails.
bool WriteAndRename(FileSystem& file_system, const std::string& path, const std::string& temporary,
                    const NewFile& file, std::string_view bytes,
                    const std::optional<FileStatus>& old_status) {
  bool done = file_system.Write(file.handle, bytes) &&
              (!old_status || file_system.SetPermissionBits(file.handle, old_status->mode)) &&
              file_system.Sync(file.handle);
  bool named = file.named;
  if (done && !named) {
    file_system.Remove(temporary);  // a stale one of a process with this id
    named = done = file_system.Link(file.handle, temporary);
  }
  // Renamed before it is closed, so that a crash leaves a name behind for
  // as short a time as can be. Closing a synced file loses nothing.
  done = done && file_system.Rename(temporary, path);
  file_system.Close(file.handle);
  if (!done) {
    if (named) {
      file_system.Remove(temporary);
    }
    return false;
  }
  file_system.SyncFolder(FolderOf(path));
  return true;
}

// Makes the new file for `target` beside it, without a name where it can.
CreateStatus MakeNewFile(FileSystem& file_system, const std::string& target,
                         const std::string& temporary, unsigned mode, NewFile& file) {
  const CreateStatus unnamed = file_system.CreateUnnamedFile(FolderOf(target), mode, file.handle);
  if (unnamed != CreateStatus::kUnsupported) {
    return unnamed;
  }
  file_system.Remove(temporary);  // a stale one of a process with this id
  file.named = true;
  return file_system.CreateNewFile(temporary, mode, file.handle);
}

}  // namespace

std::string TemporaryFileName(const std::string& path) {
  return path + "." + std::to_string(::getpid()) + std::string(kTemporarySuffix);
}

bool IsTemporaryFileName(std::string_view name, const std::string& path) {
  const std::string_view file = NameOf(path);
  if (!name.starts_with(file) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  name.remove_prefix(file.size());
  name.remove_suffix(kTemporarySuffix.size());
  if (name.empty()) {
    return true;  // the one name older versions used
  }
  if (name.size() < 2 || name.front() != '.') {
    return false;
  }
  name.remove_prefix(1);
  return name.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<std::string> FollowLinks(FileSystem& file_system, const std::string& path) {
  std::string file = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    const std::optional<std::string> target = file_system.LinkTarget(file);
    if (!target) {
      return file;
    }
    file = target->starts_with('/') ? *target : FolderOf(file) + "/" + *target;
  }
  return std::nullopt;
}

bool ReplaceFileContents(FileSystem& file_system, const std::string& target, std::string_view bytes,
                         const PaddedContents& padded) {
  // Opening the old file for writing tells whether it may be changed at all:
  // renaming over a read-only file would succeed where a write must fail.
  FileHandle old_file = -1;
  const OpenStatus opened = file_system.OpenForWriting(target, old_file);
  if (opened == OpenStatus::kFailed) {
    return false;
  }
  std::optional<FileStatus> old_status;
  if (opened == OpenStatus::kOpened) {
    old_status = file_system.Status(old_file);
    if (!old_status) {
      file_system.Close(old_file);
      return false;
    }
    if (old_status->links > 1) {
      return WriteInPlace(file_system, old_file, bytes, old_status->size, padded);
    }
  }

  const std::string temporary = TemporaryFileName(target);
  NewFile new_file;
  const CreateStatus created = MakeNewFile(file_system, target, temporary,
                                           old_status ? old_status->mode : kNewFileMode, new_file);
  if (created == CreateStatus::kRefused && old_status) {
    return WriteInPlace(file_system, old_file, bytes, old_status->size, padded);
  }
  if (created != CreateStatus::kCreated) {
    if (old_status) {
      file_system.Close(old_file);
    }
    return false;
  }
  if (old_status && !TakeOwner(file_system, new_file.handle, *old_status)) {
    file_system.Close(new_file.handle);
    if (new_file.named) {
      file_system.Remove(temporary);
    }
    return WriteInPlace(file_system, old_file, bytes, old_status->size, padded);
  }
  if (old_status) {
    file_system.Close(old_file);
  }
  return WriteAndRename(file_system, target, temporary, new_file, bytes, old_status);
}

}  // namespace tovrate
