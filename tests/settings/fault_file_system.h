// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real file system with faults on demand: any single step of a write can
// fail or crash the "process", and the folder or the file can refuse changes
// the way permissions would, also for root.
#pragma once

#include <functional>
#include <string>

#include "settings/posix_file_system.h"

namespace tovrate {

class FaultFileSystem : public PosixFileSystem {
 public:
  enum class Fault {
    kFail,   // the step reports failure; a Write first writes half its bytes
    kCrash,  // as kFail, and every later call changes nothing and fails,
             // as if the process had died there (no clean-up happens)
    kKill,   // the process dies just before the call: it and every later
             // call change nothing and fail (a Write writes nothing)
  };

  // Puts `fault` on the `step`-th call from now (1 for the next one).
  void InjectAt(int step, Fault fault) {
    fault_step_ = steps_ + step;
    fault_ = fault;
  }
  // The number of calls so far.
  int Steps() const { return steps_; }
  // The name of the call that took the injected fault ("Write", "Sync"...);
  // empty while none has.
  const std::string& FaultedCall() const { return faulted_call_; }

  // CreateNewFile and CreateUnnamedFile give kRefused: the folder allows no
  // new file.
  bool refuse_new_files = false;
  // SetOwner fails: this process may not give a file away.
  bool refuse_owner_change = false;
  // OpenForWriting gives kFailed once this many have been opened (or found
  // missing): the file turns read-only after that many writes.
  int writable_opens = 1 << 30;
  // The number of OpenForWriting calls so far: one per TIniFile write.
  int opens = 0;
  // Files cannot be made without a name here (CreateUnnamedFile gives
  // kUnsupported), as on file systems that do not offer that.
  bool no_unnamed_files = false;
  // Runs before each call with its number and name: another writer's steps
  // can be put in between.
  std::function<void(int step, const char* call)> before_step;
  // Whether this file system's LockFolder lock is held now.
  bool HoldsLock() const { return lock_.has_value(); }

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

 private:
  // Counts the call named `call`; true when it is to fail (the faulty step,
  // or any step after a crash).
  bool Faulty(const char* call);

  int steps_ = 0;
  int fault_step_ = 0;
  Fault fault_ = Fault::kFail;
  bool crashed_ = false;
  std::string faulted_call_;
  std::optional<FileHandle> lock_;
};

}  // namespace tovrate
