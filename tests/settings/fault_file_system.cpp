// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "fault_file_system.h"

namespace tovrate {

// Each file system call first passes through one gate, which runs the caller's hook, numbers the
// call and decides whether it fails. A call that passes goes on to the real file system, unless a
// flag or the limit on opens refuses it. Close and Unlock do their real work even when the gate
// says no. Refused calls are numbered too, so step numbers count attempts, not successes.
bool FaultFileSystem::Faulty(const char* call) {
  // The hook runs before the count and before any real work, so it sees the state the previous
  // call left.
  if (before_step && !crashed_) {
    before_step(steps_ + 1, call);
  }
  ++steps_;
  // With three calls made, InjectAt(1, ...) sets fault_step_ to 4, which the next call reaches
  // here. The initial 0 never matches, as the count is already at least 1.
  if (steps_ == fault_step_) {
    faulted_call_ = call;
    crashed_ = fault_ != Fault::kFail;
    return true;
  }
  return crashed_;
}

FileContents FaultFileSystem::ReadFile(const std::string& path) {
  return Faulty(__func__) ? FileContents{ReadStatus::kFailed, {}} : PosixFileSystem::ReadFile(path);
}

OpenStatus FaultFileSystem::OpenForWriting(const std::string& path, FileHandle& handle) {
  // The count goes up before the comparison: a limit of 0 refuses the first open, a limit of 1 the
  // second.
  if (Faulty(__func__) || ++opens > writable_opens) {
    return OpenStatus::kFailed;
  }
  return PosixFileSystem::OpenForWriting(path, handle);
}

CreateStatus FaultFileSystem::CreateNewFile(const std::string& path, unsigned mode,
                                            FileHandle& handle) {
  if (Faulty(__func__)) {
    return CreateStatus::kFailed;
  }
  if (refuse_new_files) {
    return CreateStatus::kRefused;
  }
  return PosixFileSystem::CreateNewFile(path, mode, handle);
}

std::optional<FileStatus> FaultFileSystem::Status(FileHandle handle) {
  return Faulty(__func__) ? std::nullopt : PosixFileSystem::Status(handle);
}

bool FaultFileSystem::SetPermissionBits(FileHandle handle, unsigned mode) {
  return !Faulty(__func__) && PosixFileSystem::SetPermissionBits(handle, mode);
}

bool FaultFileSystem::SetOwner(FileHandle handle, unsigned owner, unsigned group) {
  return !Faulty(__func__) && !refuse_owner_change &&
         PosixFileSystem::SetOwner(handle, owner, group);
}

std::optional<std::string> FaultFileSystem::LinkTarget(const std::string& path) {
  // A failed look at the link reads as "no link": the write then goes to
  // the link's own name.
  return Faulty(__func__) ? std::nullopt : PosixFileSystem::LinkTarget(path);
}

bool FaultFileSystem::Write(FileHandle handle, std::string_view bytes) {
  // This has to be worked out before Faulty advances steps_. On writes after a crash it is false,
  // so they put no bytes in the file, while a torn write of 7 bytes lands 3.
  const bool is_fault_step = steps_ + 1 == fault_step_ && fault_ != Fault::kKill;
  if (Faulty(__func__)) {
    if (is_fault_step) {
      // A torn write: half the bytes land, and the step fails however
      // that went.
      static_cast<void>(PosixFileSystem::Write(handle, bytes.substr(0, bytes.size() / 2)));
    }
    return false;
  }
  return PosixFileSystem::Write(handle, bytes);
}

bool FaultFileSystem::Truncate(FileHandle handle, std::uint64_t size) {
  return !Faulty(__func__) && PosixFileSystem::Truncate(handle, size);
}

bool FaultFileSystem::Sync(FileHandle handle) {
  return !Faulty(__func__) && PosixFileSystem::Sync(handle);
}

bool FaultFileSystem::Close(FileHandle handle) {
  // The descriptor is released even after a crash, as a dying process's
  // would be; that changes no file.
  const bool faulty = Faulty(__func__);
  const bool closed = PosixFileSystem::Close(handle);
  return !faulty && closed;
}

bool FaultFileSystem::Rename(const std::string& from, const std::string& to) {
  return !Faulty(__func__) && PosixFileSystem::Rename(from, to);
}

bool FaultFileSystem::Remove(const std::string& path) {
  return !Faulty(__func__) && PosixFileSystem::Remove(path);
}

bool FaultFileSystem::SyncFolder(const std::string& folder) {
  return !Faulty(__func__) && PosixFileSystem::SyncFolder(folder);
}

CreateStatus FaultFileSystem::CreateUnnamedFile(const std::string& folder, unsigned mode,
                                                FileHandle& handle) {
  if (Faulty(__func__)) {
    return CreateStatus::kFailed;
  }
  // Tested ahead of refuse_new_files, so with both flags set the caller gets kUnsupported.
  if (no_unnamed_files) {
    return CreateStatus::kUnsupported;
  }
  if (refuse_new_files) {
    return CreateStatus::kRefused;
  }
  return PosixFileSystem::CreateUnnamedFile(folder, mode, handle);
}

bool FaultFileSystem::Link(FileHandle handle, const std::string& path) {
  return !Faulty(__func__) && PosixFileSystem::Link(handle, path);
}

std::optional<std::vector<std::string>> FaultFileSystem::FolderEntries(const std::string& folder) {
  return Faulty(__func__) ? std::nullopt : PosixFileSystem::FolderEntries(folder);
}

std::optional<FileHandle> FaultFileSystem::LockFolder(const std::string& folder) {
  if (Faulty(__func__)) {
    return std::nullopt;
  }
  // Set only after the hook has run, so a hook at this step still finds HoldsLock false and can
  // let another writer finish first.
  lock_ = PosixFileSystem::LockFolder(folder);
  return lock_;
}

void FaultFileSystem::Unlock(FileHandle lock) {
  // A dying process's locks go with it: given back even after a crash.
  Faulty(__func__);
  // Cleared only after the hook has run: at this step the lock is still held, and a hook that saw
  // HoldsLock false would wait for a writer that cannot get past it.
  lock_.reset();
  PosixFileSystem::Unlock(lock);
}

}  // namespace tovrate
