// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "encode/encode_errors.h"

namespace tovrate::encode {

namespace {

// How many names the temporary file tries before it gives up.
constexpr int kNameTries = 100;

std::string ErrnoText(int error) {
  return std::strerror(error);
}

}  // namespace

OutputFile::OutputFile(const std::string& output) : output_(output) {
  const std::string::size_type slash = output.rfind('/');
  const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    throw EOutputError("'" + output + "' names no file");
  }
  folder_ = slash == std::string::npos ? "" : output.substr(0, slash + 1);
  const std::string::size_type dot = name.rfind('.');
  const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  const std::string stem = folder_ + "." + name + ".tovrate-" + std::to_string(::getpid());

  for (int attempt = 1;; ++attempt) {
    const std::string suffix = attempt == 1 ? "" : "-" + std::to_string(attempt);
    temporary_ = stem + suffix + ".tmp" + extension;
    pass_log_prefix_ = stem + suffix + ".passlog";
    const int fd =
        ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    const int error = errno;
    if (error != EEXIST || attempt == kNameTries) {
      throw EOutputError("cannot create " + temporary_ + ": " + ErrnoText(error));
    }
  }
}

OutputFile::~OutputFile() {
  if (!committed_) {
    ::unlink(temporary_.c_str());
  }
  RemovePassLogs();
}

void OutputFile::Commit(bool overwrite) {
  int error = ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, output_.c_str(),
                          overwrite ? 0 : RENAME_NOREPLACE) == 0
                  ? 0
                  : errno;
  if (error == EINVAL && !overwrite) {
    // A file system without RENAME_NOREPLACE (NFS): a new link fails just
    // as well where the output exists.
    error = ::link(temporary_.c_str(), output_.c_str()) == 0 ? 0 : errno;
    if (error == 0) {
      // The output is in place; a temporary name left over takes no room.
      ::unlink(temporary_.c_str());
    }
  }
  if (error == EEXIST) {
    throw EOutputError(output_ + " exists already and is not replaced");
  }
  if (error != 0) {
    throw EOutputError("cannot move " + temporary_ + " to " + output_ + ": " + ErrnoText(error));
  }
  committed_ = true;
}

void OutputFile::RemovePassLogs() const {
  // ffmpeg names them PREFIX-N.log, and the encoders add to those names.
  const std::string::size_type slash = pass_log_prefix_.rfind('/');
  const std::string start =
      (slash == std::string::npos ? pass_log_prefix_ : pass_log_prefix_.substr(slash + 1)) + "-";
  DIR* folder = ::opendir(folder_.empty() ? "." : folder_.c_str());
  if (folder == nullptr) {
    return;
  }
  // Removed after the listing, which need not show a folder that changes.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(folder)) {
    if (std::string_view(entry->d_name).starts_with(start)) {
      names.emplace_back(entry->d_name);
    }
  }
  for (const std::string& name : names) {
    ::unlinkat(::dirfd(folder), name.c_str(), 0);
  }
  ::closedir(folder);
}

}  // namespace tovrate::encode
