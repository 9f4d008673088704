#include "settings/replace_file.h"

#include <optional>
#include <random>

namespace tovrate {

namespace {

constexpr unsigned kNewFileMode = 0666;
constexpr int kNameAttempts = 16;

// The folder that holds `path`, for syncing its entries.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TemporaryName(const std::string& path) {
  static std::mt19937 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = path + ".tmp-";
  for (int i = 0; i < 8; ++i) {
    name += kDigits[generator() % 16];
  }
  return name;
}

// Overwrites the open file `handle` with `bytes`, and closes it.
bool WriteInPlace(FileSystem& file_system, FileHandle handle, std::string_view bytes) {
  const bool written = file_system.Write(handle, bytes) &&
                       file_system.Truncate(handle, bytes.size()) && file_system.Sync(handle);
  const bool closed = file_system.Close(handle);
  return written && closed;
}

// Fills the new file `temporary`, open as `handle`, and puts it in the place
// of `path`; removes it again when a step fails.
bool WriteAndRename(FileSystem& file_system, const std::string& path, const std::string& temporary,
                    FileHandle handle, std::string_view bytes, std::optional<unsigned> old_mode) {
  const bool written = file_system.Write(handle, bytes) &&
                       (!old_mode || file_system.SetPermissionBits(handle, *old_mode)) &&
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

bool ReplaceFileContents(FileSystem& file_system, const std::string& path, std::string_view bytes) {
  // Opening the old file for writing tells whether it may be changed at all:
  // renaming over a read-only file would succeed where a write must fail.
  FileHandle old_file = -1;
  const OpenStatus opened = file_system.OpenForWriting(path, old_file);
  if (opened == OpenStatus::kFailed) {
    return false;
  }
  std::optional<unsigned> old_mode;
  if (opened == OpenStatus::kOpened) {
    old_mode = file_system.PermissionBits(old_file);
    if (!old_mode) {
      file_system.Close(old_file);
      return false;
    }
  }

  std::string temporary;
  FileHandle new_file = -1;
  CreateStatus created = CreateStatus::kExists;
  for (int attempt = 0; attempt < kNameAttempts && created == CreateStatus::kExists; ++attempt) {
    temporary = TemporaryName(path);
    created = file_system.CreateNewFile(temporary, old_mode.value_or(kNewFileMode), new_file);
  }
  if (created == CreateStatus::kRefused && opened == OpenStatus::kOpened) {
    return WriteInPlace(file_system, old_file, bytes);
  }
  if (opened == OpenStatus::kOpened) {
    file_system.Close(old_file);
  }
  if (created != CreateStatus::kCreated) {
    return false;
  }
  return WriteAndRename(file_system, path, temporary, new_file, bytes, old_mode);
}

}  // namespace tovrate
