// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace tovrate {

namespace {

// The entry in /proc through which an open file can be named.
std::string ProcEntry(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// Opens without blocking (a FIFO or a device in the file's place would wait
// for a partner otherwise) and checks that a plain file was opened.
int OpenPlainFile(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EISDIR;  // any error other than "missing"
    return -1;
  }
  return fd;
}

bool IsMissing(int error) {
  return error == ENOENT || error == ENOTDIR;
}

// What a failed creation's errno says.
CreateStatus CreateFailure(int error) {
  switch (error) {
    case EEXIST:
      return CreateStatus::kExists;
    case EACCES:
    case EPERM:
      return CreateStatus::kRefused;
    default:
      return CreateStatus::kFailed;
  }
}

}  // namespace

FileContents PosixFileSystem::ReadFile(const std::string& path) {
  const int fd = OpenPlainFile(path, O_RDONLY);
  if (fd < 0) {
    return {IsMissing(errno) ? ReadStatus::kMissing : ReadStatus::kFailed, {}};
  }
  FileContents contents{ReadStatus::kRead, {}};
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      contents = {ReadStatus::kFailed, {}};
      break;
    }
    if (got == 0) {
      break;
    }
    contents.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return contents;
}

OpenStatus PosixFileSystem::OpenForWriting(const std::string& path, FileHandle& handle) {
  const int fd = OpenPlainFile(path, O_WRONLY);
  if (fd < 0) {
    return errno == ENOENT ? OpenStatus::kMissing : OpenStatus::kFailed;
  }
  handle = fd;
  return OpenStatus::kOpened;
}

CreateStatus PosixFileSystem::CreateNewFile(const std::string& path, unsigned mode,
                                            FileHandle& handle) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    handle = fd;
    return CreateStatus::kCreated;
  }
  return CreateFailure(errno);
}

std::optional<FileStatus> PosixFileSystem::Status(FileHandle handle) {
  struct stat info {};
  if (::fstat(handle, &info) != 0) {
    return std::nullopt;
  }
  return FileStatus{static_cast<unsigned>(info.st_mode) & 0777u, static_cast<unsigned>(info.st_uid),
                    static_cast<unsigned>(info.st_gid), static_cast<unsigned>(info.st_nlink),
                    static_cast<std::uint64_t>(info.st_size)};
}

bool PosixFileSystem::SetPermissionBits(FileHandle handle, unsigned mode) {
  return ::fchmod(handle, static_cast<mode_t>(mode)) == 0;
}

bool PosixFileSystem::SetOwner(FileHandle handle, unsigned owner, unsigned group) {
  return ::fchown(handle, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0;
}

std::optional<std::string> PosixFileSystem::LinkTarget(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
    if (size < 0) {
      return std::nullopt;  // no link (EINVAL), or none to be read
    }
    if (static_cast<std::size_t>(size) < target.size()) {
      target.resize(static_cast<std::size_t>(size));
      return target;
    }
    target.resize(target.size() * 2);  // it may have been cut: read again
  }
}

bool PosixFileSystem::Write(FileHandle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(handle, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) {
      continue;
    }
    if (done <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

bool PosixFileSystem::Truncate(FileHandle handle, std::uint64_t size) {
  int result;
  do {
    result = ::ftruncate(handle, static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool PosixFileSystem::Sync(FileHandle handle) {
  return ::fsync(handle) == 0;
}

bool PosixFileSystem::Close(FileHandle handle) {
  // After an interrupted close the descriptor is gone on Linux: no retry.
  return ::close(handle) == 0;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

bool PosixFileSystem::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

CreateStatus PosixFileSystem::CreateUnnamedFile(const std::string& folder, unsigned mode,
                                                FileHandle& handle) {
#ifdef O_TMPFILE
  int fd;
  do {
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    // Such a file is named through its entry in /proc (Link); where there is
    // none, as in a chroot without /proc, it could never be named, so a
    // named file serves instead.
    if (::access(ProcEntry(fd).c_str(), F_OK) != 0) {
      ::close(fd);
      return CreateStatus::kUnsupported;
    }
    handle = fd;
    return CreateStatus::kCreated;
  }
  // Kernels and file systems without unnamed files answer with one of these.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    return CreateStatus::kUnsupported;
  }
  return CreateFailure(errno);
#else
  static_cast<void>(folder);
  static_cast<void>(mode);
  static_cast<void>(handle);
  return CreateStatus::kUnsupported;
#endif
}

bool PosixFileSystem::Link(FileHandle handle, const std::string& path) {
  // Naming a file by its descriptor alone needs a privilege; its entry in
  // /proc does not.
  return ::linkat(AT_FDCWD, ProcEntry(handle).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) ==
         0;
}

std::optional<std::vector<std::string>> PosixFileSystem::FolderEntries(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      names.emplace_back(name);
    }
  }
  ::closedir(listing);
  return names;
}

std::optional<FileHandle> PosixFileSystem::LockFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return fd;
}

void PosixFileSystem::Unlock(FileHandle lock) {
  ::close(lock);  // closing the last descriptor gives the lock back
}

FileSystem& SystemFileSystem() {
  static PosixFileSystem file_system;
  return file_system;
}

}  // namespace tovrate
