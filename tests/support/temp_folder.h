// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A fresh folder for each test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace tovrate {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("tovrate-test-" + std::to_string(random()) + std::to_string(random()));
    ASSERT_TRUE(std::filesystem::create_directory(folder_));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The UTF-8 path of `name` inside the folder (the folder itself for "").
  std::string Path(const std::string& name) const {
    const std::filesystem::path path =
        name.empty() ? folder_
                     : folder_ / std::filesystem::path(std::u8string(name.begin(), name.end()));
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }

  // Creates the file `name` holding `size` bytes and gives its path.
  std::string MakeFile(const std::string& name, std::size_t size) const {
    const std::string path = Path(name);
    std::ofstream file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                       std::ios::binary);
    file << std::string(size, 'x');
    EXPECT_TRUE(file.good()) << path;
    return path;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace tovrate
