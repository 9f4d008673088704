#include "settings/replace_file.h"

#include <optional>

#include "settings/path_parts.h"

namespace tovrate {

namespace {

constexpr unsigned kNewFileMode = 0666;
// As many links as the kernel follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

// Overwrites the open file `handle` with `bytes`, and closes it.
bool WriteInPlace(FileSystem& file_system, FileHandle handle, std::string_view bytes) {
  const bool written = file_system.Write(handle, bytes) &&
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

// Fills the new file `temporary`, open as `handle`, and puts it in the place
// of `path`; removes it again when a step fails.
bool WriteAndRename(FileSystem& file_system, const std::string& path, const std::string& temporary,
                    FileHandle handle, std::string_view bytes,
                    const std::optional<FileStatus>& old_status) {
  const bool written = file_system.Write(handle, bytes) &&
                       (!old_status || file_system.SetPermissionBits(handle, old_status->mode)) &&
                       file_system.Sync(handle);
  const bool closed = file_system.Close(handle);
  if (!written || !closed || !file_system.Rename(temporary, path)) {
    file_system.Remove(temporary);
    return false;
  }
  file_system.SyncFolder(FolderOf(path));
  return true;
}

}  // namespace

std::string TemporaryFileName(const std::string& path) {
  return path + ".tmp";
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

bool ReplaceFileContents(FileSystem& file_system, const std::string& path, std::string_view bytes) {
  const std::optional<std::string> target = FollowLinks(file_system, path);
  if (!target) {
    return false;
  }
  // Opening the old file for writing tells whether it may be changed at all:
  // renaming over a read-only file would succeed where a write must fail.
  FileHandle old_file = -1;
  const OpenStatus opened = file_system.OpenForWriting(*target, old_file);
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
      return WriteInPlace(file_system, old_file, bytes);
    }
  }

  const std::string temporary = TemporaryFileName(*target);
  file_system.Remove(temporary);  // a stale one, left by an interrupted replace
  FileHandle new_file = -1;
  const CreateStatus created =
      file_system.CreateNewFile(temporary, old_status ? old_status->mode : kNewFileMode, new_file);
  if (created == CreateStatus::kRefused && old_status) {
    return WriteInPlace(file_system, old_file, bytes);
  }
  if (created != CreateStatus::kCreated) {
    if (old_status) {
      file_system.Close(old_file);
    }
    return false;
  }
  if (old_status && !TakeOwner(file_system, new_file, *old_status)) {
    file_system.Close(new_file);
    file_system.Remove(temporary);
    return WriteInPlace(file_system, old_file, bytes);
  }
  if (old_status) {
    file_system.Close(old_file);
  }
  return WriteAndRename(file_system, *target, temporary, new_file, bytes, old_status);
}

}  // namespace tovrate
