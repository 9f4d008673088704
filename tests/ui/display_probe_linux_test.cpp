// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Linux display probe: a Wayland display answers when its socket takes
// a connection, found by its path or by its name in XDG_RUNTIME_DIR; an X
// display when Xlib opens it.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/xvfb_server.h"
#include "ui/display_probe.h"

namespace tovrate::ui {
namespace {

class DisplayProbeTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
      saved_runtime_ = runtime;
    }
  }
  void TearDown() override {
    StopListening();
    if (saved_runtime_) {
      ::setenv("XDG_RUNTIME_DIR", saved_runtime_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    TempFolderTest::TearDown();
  }

  // A socket named `name` in the folder that takes connections, as a
  // compositor's does, until StopListening; gives its path.
  std::string Listen(const std::string& name) {
    const std::string path = Path(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(listener_, 0);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    return path;
  }
  // Closes the listening socket; its file stays, as a stopped compositor's.
  void StopListening() {
    if (listener_ >= 0) {
      ::close(listener_);
      listener_ = -1;
    }
  }

 private:
  int listener_ = -1;
  std::optional<std::string> saved_runtime_;
};

TEST_F(DisplayProbeTest, AWaylandDisplayAnswersWhileItsSocketTakesConnections) {
  const std::string socket = Listen("wayland-7");
  EXPECT_TRUE(DisplayAnswersNow(true, socket));
  ::setenv("XDG_RUNTIME_DIR", Path("").c_str(), 1);
  EXPECT_TRUE(DisplayAnswersNow(true, "wayland-7"));
  EXPECT_FALSE(DisplayAnswersNow(true, "wayland-8"));  // no such socket
  EXPECT_FALSE(DisplayAnswersNow(true, MakeFile("plain", 0)));
  EXPECT_FALSE(DisplayAnswersNow(true, "/" + std::string(200, 'w')));  // too long for a socket
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_FALSE(DisplayAnswersNow(true, "wayland-7"));  // a name needs XDG_RUNTIME_DIR
  ::setenv("XDG_RUNTIME_DIR", "", 1);
  EXPECT_FALSE(DisplayAnswersNow(true, "wayland-7"));

  StopListening();
  EXPECT_FALSE(DisplayAnswersNow(true, socket));
}

TEST(DisplayProbeXTest, AnXDisplayAnswersWhenXlibOpensIt) {
  const tovrate::testing::XvfbServer server(/*window_manager=*/false);
  if (!server.Available()) {
    GTEST_SKIP() << server.Problem();
  }
  EXPECT_TRUE(DisplayAnswersNow(false, server.Display()));
  EXPECT_FALSE(DisplayAnswersNow(false, ":64999"));
}

}  // namespace
}  // namespace tovrate::ui
