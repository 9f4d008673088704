// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Linux: a Wayland display answers when its socket takes a connection, an
// X display when Xlib can open it.
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/display_probe.h"

namespace tovrate::ui {

namespace {

bool WaylandAnswers(const std::string& display) {
  std::string path = display;
  if (!display.starts_with('/')) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
      return false;
    }
    path = std::string(runtime) + "/" + display;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) {
    return false;
  }
  const bool connected =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return connected;
}

bool XAnswers(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    return false;
  }
  XCloseDisplay(connection);
  return true;
}

}  // namespace

bool DisplayAnswersNow(bool wayland, const std::string& display) {
  return wayland ? WaylandAnswers(display) : XAnswers(display);
}

}  // namespace tovrate::ui
