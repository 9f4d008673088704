// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Refusing what is no regular file, with the reason in the program's words.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "base/errors.h"
#include "base/regular_file.h"
#include "tests/support/as_nobody.h"
#include "tests/support/temp_folder.h"

namespace tovrate {
namespace {

// The reason RequireRegularFile(path) gives, "" when it refuses nothing.
std::string Refusal(const std::string& path) {
  try {
    // Only EUnreadableFile counts as a refusal; an exception of another type leaves the helper and
    // fails the test.
    RequireRegularFile(path);
  } catch (const EUnreadableFile& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::kFile);
    return error.what();
  }
  return "";
}

using RegularFileTest = TempFolderTest;

TEST_F(RegularFileTest, EachKindOfPathHasItsReason) {
  const std::string fifo = Path("pipe");
  // Nothing ever writes to this FIFO, so a check that opened it for reading in blocking mode would
  // hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = Path("link");
  // The link leads to a device, and the expected reason is the device's: links are followed before
  // the kind is judged.
  ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
  const std::string loop = Path("loop");
  ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
  // A socket's path must fit sun_path.
  const std::string socket_path = Path("s");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, because strcpy also writes the terminating zero.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  // Binding is what creates the socket's entry in the folder.
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  // An empty file is accepted, since size plays no part. A path that goes through a regular file
  // counts as missing, and Path("") is the test's own folder.
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {MakeFile("film.avi", 10), ""},
      {MakeFile("empty.srt", 0), ""},
      {Path("none.avi"), "does not exist"},
      {MakeFile("a.avi", 1) + "/b.avi", "does not exist"},
      {Path(""), "is a folder"},
      {fifo, "is not a regular file (a FIFO)"},
      {"/dev/zero", "is not a regular file (a device)"},
      {link, "is not a regular file (a device)"},
      {socket_path, "is not a regular file (a socket)"},
      {loop, "cannot be read: too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Refusal(c.path), c.reason) << c.path;
  }
  ::close(socket);
}

// Root reads any file, whatever its permission bits say.
TEST_F(RegularFileTest, AFileThatMayNotBeReadIsRefused) {
  const std::string path = MakeFile("secret.avi", 10);
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // The other user must be able to pass through the folder, so that the refusal comes from the
  // file's own mode.
  ASSERT_EQ(::chmod(Path("").c_str(), 0755), 0);
  // The callback hands back only an int, so the reason is compared inside it: 0 for the expected
  // words, 1 for anything else.
  const std::optional<int> refused =
      RunAsNobody([&] { return Refusal(path) == "cannot be read: permission denied" ? 0 : 1; });
  if (!refused) {
    GTEST_SKIP() << "cannot change to an unprivileged user here";
  }
  EXPECT_EQ(refused, std::optional(0));
}

}  // namespace
}  // namespace tovrate
