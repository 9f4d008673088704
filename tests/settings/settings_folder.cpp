// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/support/read_only_file.h"

namespace tovrate {

// Gives a test its own randomly named folder under the system's temporary directory and removes it
// afterwards. SetUp has to run first, since it sets the folder name from which Path builds the
// paths that the file helpers use. LockForReal notes what it locks in a list, which TearDown works
// through before it deletes the tree.
void SettingsFolderTest::SetUp() {
  std::random_device random;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tovrate-settings-" + std::to_string(random()) + std::to_string(random()));
  // The call returns false when the folder already exists, so a repeated random name stops the
  // test instead of sharing a folder.
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  folder_ = folder.string();
}

void SettingsFolderTest::TearDown() {
  // Unlocking comes first, because a folder that refuses changes would also refuse to have its
  // entries removed.
  for (const std::string& path : locked_) {
    UndoReadOnly(path);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string SettingsFolderTest::Path(const std::string& name) const {
  return name.empty() ? folder_ : folder_ + "/" + name;
}

void SettingsFolderTest::PutFile(const std::string& name, const std::string& bytes) const {
  std::ofstream file(Path(name), std::ios::binary | std::ios::trunc);
  file << bytes;
  ASSERT_TRUE(file.good()) << Path(name);
}

std::optional<std::string> SettingsFolderTest::FileBytes(const std::string& name) const {
  std::ifstream file(Path(name), std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::string> SettingsFolderTest::EntryNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no fixed order, and tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

unsigned SettingsFolderTest::PermissionBits(const std::string& name) const {
  struct stat info {};
  EXPECT_EQ(::stat(Path(name).c_str(), &info), 0) << Path(name);
  return static_cast<unsigned>(info.st_mode) & 0777u;
}

void SettingsFolderTest::SetPermissionBits(const std::string& name, unsigned mode) const {
  ASSERT_EQ(::chmod(Path(name).c_str(), static_cast<mode_t>(mode)), 0) << Path(name);
}

bool SettingsFolderTest::LockForReal(const std::string& name) {
  const std::string path = Path(name);
  // Noted before the attempt, so that TearDown also undoes a lock that was only partly made.
  locked_.push_back(path);
  return MakeReadOnly(path);
}

}  // namespace tovrate
