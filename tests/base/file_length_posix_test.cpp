// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Measuring files where the failure needs a POSIX system to arise, and the
// mapping of errno values to the Windows-style codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "base/errors.h"
#include "base/file_length.h"
#include "base/file_length_errno.h"
#include "tests/support/as_nobody.h"
#include "tests/support/read_only_file.h"
#include "tests/support/temp_folder.h"

namespace tovrate {
namespace {

// The error code MeasureFileLength(path) throws, -1 when it throws none.
int MeasureErrorCode(const std::string& path) {
  try {
    MeasureFileLength(path);
  } catch (const EInOutError& error) {
    return error.ErrorCode();
  }
  return -1;
}

// Whether any open descriptor of this process refers to `path`.
bool HeldOpen(const std::string& path) {
  const auto target = std::filesystem::canonical(path);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ignored;
    if (std::filesystem::read_symlink(entry.path(), ignored) == target) {
      return true;
    }
  }
  return false;
}

using FileLengthPosixTest = TempFolderTest;

TEST_F(FileLengthPosixTest, TheFileIsClosedAfterMeasuring) {
  const std::string path = MakeFile("a.mp3", 10);
  ASSERT_EQ(MeasureFileLength(path), 10);
  EXPECT_FALSE(HeldOpen(path));
}

// The code MeasureFileLength(path) throws when run as the unprivileged user
// "nobody" in a child process (root reads any file), -1 when it throws
// none; no value when this process cannot change its user.
std::optional<int> MeasureErrorCodeAsNobody(const std::string& path) {
  const std::optional<int> result = RunAsNobody([&] {
    const int code = MeasureErrorCode(path);
    return code == -1 ? 0 : (code > 0 && code < 250 ? code : 254);
  });
  if (!result) {
    return std::nullopt;
  }
  return *result == 0 ? -1 : *result;
}

TEST_F(FileLengthPosixTest, AFileThatCanOnlyBeReadIsMeasured) {
  const std::string path = MakeFile("read-only.mp3", 10);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(Path("").c_str(), 0755), 0);
  const std::optional<int> code = MeasureErrorCodeAsNobody(path);
  if (!code) {
    GTEST_SKIP() << "cannot change to an unprivileged user here";
  }
  EXPECT_EQ(*code, -1) << "a readable file refused";
  // A file this user may not even read is still denied.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  EXPECT_EQ(MeasureErrorCodeAsNobody(path), std::optional(5));
}

TEST_F(FileLengthPosixTest, AnImmutableFileIsMeasured) {
  const std::string path = MakeFile("immutable.mp3", 10);
  if (!SetImmutable(path, true)) {
    GTEST_SKIP() << "cannot mark a file immutable here";
  }
  const int code = MeasureErrorCode(path);
  SetImmutable(path, false);
  EXPECT_EQ(code, -1);
}

TEST_F(FileLengthPosixTest, AFifoWithoutAWriterReturnsAtOnce) {
  const std::string path = Path("pipe.wav");
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  // Opening for reading would wait for a writer if it blocked; nothing is
  // ever written, so a blocking open would hang this test.
  EXPECT_EQ(MeasureFileLength(path), 0);
}

TEST_F(FileLengthPosixTest, ASymlinkLoopIsAnInvalidFilename) {
  const std::string path = Path("loop.mp3");
  ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
  EXPECT_EQ(MeasureErrorCode(path), 3);
}

TEST_F(FileLengthPosixTest, APathThroughAFileIsAnInvalidFilename) {
  EXPECT_EQ(MeasureErrorCode(MakeFile("a.mp3", 1) + "/b.mp3"), 3);
}

TEST_F(FileLengthPosixTest, ATooLongNameIsAnIoError) {
  try {
    MeasureFileLength(Path(std::string(300, 'a') + ".mp3"));
    FAIL() << "no EInOutError";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), 206);
    EXPECT_STREQ(error.what(), "I/O error 206");
  }
}

TEST_F(FileLengthPosixTest, NoFreeDescriptorIsTooManyOpenFiles) {
  const std::string path = MakeFile("a.mp3", 1);
  // The sanitizers' first check of a type needs descriptors of its own (a
  // pipe), so let them check the thrown error once while there are some.
  ASSERT_EQ(MeasureErrorCode(Path("missing.mp3")), 2);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int lowest_free = ::dup(0);
  ASSERT_GE(lowest_free, 0);
  ::close(lowest_free);
  rlimit lowered = saved;
  lowered.rlim_cur = static_cast<rlim_t>(lowest_free);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const int code = MeasureErrorCode(path);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(code, 4);
}

TEST(FileLengthBusyTest, ARunningProgramIsMeasured) {
  // Linux refuses to open a running program's file for writing; reading is
  // all a measurement asks.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_GT(MeasureFileLength(self), 0);
}

TEST(InOutErrorCodeTest, MapsErrnoToWindowsCodes) {
  const struct {
    int errno_value;
    int code;
  } cases[] = {
      {ENOTDIR, 3},      {ELOOP, 3},  {EMFILE, 4},    {ENFILE, 4},   {EACCES, 5},
      {EPERM, 5},        {EROFS, 5},  {EISDIR, 5},    {ETXTBSY, 32}, {EBUSY, 32},
      {EWOULDBLOCK, 32}, {ENXIO, 2},  {ENODEV, 2},    {EIO, 1117},   {ENAMETOOLONG, 206},
      {ENOSPC, 5},       {ENOMEM, 5}, {EOVERFLOW, 5}, {EINVAL, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "errno " << c.errno_value);
    EXPECT_EQ(InOutErrorCodeForErrno(c.errno_value, "a.mp3"), c.code);
  }
}

TEST(InOutErrorCodeTest, NoErrnoPassesAsAWindowsCode) {
  const std::set<int> known = {2, 3, 4, 5, 32, 206, 1117};
  for (int errno_value = 1; errno_value < 200; ++errno_value) {
    SCOPED_TRACE(testing::Message() << "errno " << errno_value);
    EXPECT_TRUE(known.contains(InOutErrorCodeForErrno(errno_value, "a.mp3")));
  }
}

TEST_F(FileLengthPosixTest, AMissingEntryIsAFileOrAPathByItsFolder) {
  EXPECT_EQ(InOutErrorCodeForErrno(ENOENT, Path("missing.mp3")), 2);
  EXPECT_EQ(InOutErrorCodeForErrno(ENOENT, Path("missing/a.mp3")), 3);
  EXPECT_EQ(InOutErrorCodeForErrno(ENOENT, Path("missing/a.mp3/")), 3);
  EXPECT_EQ(InOutErrorCodeForErrno(ENOENT, MakeFile("f", 0) + "/a.mp3"), 3);
  EXPECT_TRUE(ParentFolderExists("a.mp3"));
  EXPECT_TRUE(ParentFolderExists("/a.mp3"));
}

}  // namespace
}  // namespace tovrate
