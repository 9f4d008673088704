// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/file_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "base/errors.h"
#include "tests/support/temp_folder.h"

namespace tovrate {
namespace {

// Runs `measure` and gives the error it throws; fails the test when it
// throws none.
template <typename F>
EInOutError MeasureError(F measure) {
  // The error is returned as a copy, so a test can check its code and its text from a single run
  // of `measure`.
  try {
    measure();
  } catch (const EInOutError& error) {
    return error;
  }
  // ADD_FAILURE records the failure but does not leave the function, so a value must still be
  // returned.
  ADD_FAILURE() << "no EInOutError";
  return EInOutError(0);
}

using FileLengthTest = TempFolderTest;

TEST_F(FileLengthTest, GivesTheLengthAndCanMeasureAgain) {
  EXPECT_EQ(MeasureFileLength(MakeFile("empty.wav", 0)), 0);
  const std::string path = MakeFile("one.mp3", 1048576);
  EXPECT_EQ(MeasureFileLength(path), 1048576);
  EXPECT_EQ(MeasureFileLength(path), 1048576);
}

TEST_F(FileLengthTest, GivesTheWholeLengthOfLargeFiles) {
  const std::string path = MakeFile("big.wav", 0);
  // 2^31 is one more than a signed 32-bit length can hold; resizing extends the file without
  // writing its contents.
  std::filesystem::resize_file(path, std::uintmax_t{1} << 31);  // sparse where possible
  EXPECT_EQ(MeasureFileLength(path), std::int64_t{1} << 31);
  // Cut to 32 bits, this length would come out as 5.
  std::filesystem::resize_file(path, (std::uintmax_t{1} << 32) + 5);
  EXPECT_EQ(MeasureFileLength(path), (std::int64_t{1} << 32) + 5);
}

TEST_F(FileLengthTest, AMissingFileIsNeitherFoundNorCreated) {
  const std::string path = Path("missing.mp3");
  const EInOutError error = MeasureError([&] { MeasureFileLength(path); });
  EXPECT_EQ(error.ErrorCode(), 2);
  EXPECT_STREQ(error.what(), "File not found");
  // Guards against an open mode that creates the file: the error alone would not show that one was
  // left behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Differs from the missing file above in that the parent folder is absent too, which turns code 2
// into 3.
TEST_F(FileLengthTest, AMissingFolderIsAnInvalidFilename) {
  const EInOutError error = MeasureError([&] { MeasureFileLength(Path("no-such-folder/a.mp3")); });
  EXPECT_EQ(error.ErrorCode(), 3);
  EXPECT_STREQ(error.what(), "Invalid filename");
}

TEST_F(FileLengthTest, AFolderIsDenied) {
  const EInOutError error = MeasureError([&] { MeasureFileLength(Path("")); });
  EXPECT_EQ(error.ErrorCode(), 5);
  EXPECT_STREQ(error.what(), "File access denied");
}

// The 3 counts bytes of content; the Cyrillic letters in the name only test that the path reaches
// the file system intact.
TEST_F(FileLengthTest, TakesAUtf8Path) {
  EXPECT_EQ(MeasureFileLength(MakeFile("Звук.mp3", 3)), 3);
}

}  // namespace
}  // namespace tovrate
