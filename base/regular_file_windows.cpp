// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_words.h"
#include "base/regular_file.h"

namespace tovrate {

// Whether the file opens is left to the reading, which says it in the
// system's codes.
void RequireRegularFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(
      std::filesystem::path(std::u8string(path.begin(), path.end())), error);
  switch (status.type()) {
    case std::filesystem::file_type::regular:
      return;
    case std::filesystem::file_type::not_found:
      throw EUnreadableFile(FileErrorWords(ENOENT));
    case std::filesystem::file_type::directory:
      throw EUnreadableFile(FileTypeWords(FileType::kFolder));
    case std::filesystem::file_type::none:
      throw EUnreadableFile("cannot be read: " + error.message());
    default:
      throw EUnreadableFile(FileTypeWords(FileType::kOther));
  }
}

}  // namespace tovrate
