// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A fresh folder for each test, with helpers to put files in it, read them
// back and make the folder or a file refuse changes for real.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tovrate {

class SettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path of `name` inside the folder, the folder itself for "".
  std::string Path(const std::string& name) const;
  // Creates or replaces the file `name` with exactly `bytes`.
  void PutFile(const std::string& name, const std::string& bytes) const;
  // The bytes of the file `name`; no value when it does not exist.
  std::optional<std::string> FileBytes(const std::string& name) const;
  // The names of the entries in the folder, sorted.
  std::vector<std::string> EntryNames() const;
  // The permission bits of `name`.
  unsigned PermissionBits(const std::string& name) const;
  void SetPermissionBits(const std::string& name, unsigned mode) const;

  // Makes the file `name` (the folder itself for "") refuse to be changed:
  // clears its write bits, or, for root, whom those do not stop, sets its
  // immutable attribute. A locked folder takes no new file but its files
  // stay writable. Undone in TearDown. False when neither works here.
  bool LockForReal(const std::string& name);

 private:
  std::string folder_;
  std::vector<std::string> locked_;
};

}  // namespace tovrate
