// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/startup_messages.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/display_problem.h"

#ifdef __linux__
#include <X11/Xlib.h>
#endif

namespace tovrate::ui {

namespace {

// Holds back Qt's messages while a StartupMessageGuard lives, and passes them on in their order
// when it ends. A fatal message ends the process instead: Hold checks whether the display named in
// the environment answers, then prints either an explanation in place of the held messages, or
// those messages followed by the fatal one. Held() and previous_handler are shared by all of this,
// so only one guard may live at a time.
struct HeldMessage {
  QtMsgType type;
  // The context has bare pointers that may not outlive the handler's call, so the texts are
  // copied.
  QByteArray file;
  int line;
  QByteArray function;
  QByteArray category;
  QString text;
};

std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}

QtMessageHandler previous_handler = nullptr;

void Pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (previous_handler != nullptr) {
    previous_handler(type, context, text);
  } else {
    std::fputs((qFormatLogMessage(type, context, text) + u'\n').toLocal8Bit().constData(), stderr);
  }
}

void PassHeld() {
  for (const HeldMessage& message : Held()) {
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    Pass(message.type, context, message.text);
  }
  Held().clear();
}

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
  // The path needs room for its terminating zero, so one that exactly fills sun_path is refused as
  // well.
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
#ifdef __linux__
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    return false;
  }
  XCloseDisplay(connection);
  return true;
#else
  static_cast<void>(display);
  return true;
#endif
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    Held().push_back(
        HeldMessage{type, context.file, context.line, context.function, context.category, text});
    return;
  }
  const DisplaySession session{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                               Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE")};
  const std::optional<DisplayProblem> problem =
      FindDisplayProblem(session, [](bool wayland, const std::string& display) {
        return wayland ? WaylandAnswers(display) : XAnswers(display);
      });
  if (problem) {
    const bool russian =
        RussianMessages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    std::fputs(DisplayProblemText(*problem, russian).c_str(), stderr);
  } else {
    PassHeld();
    Pass(type, context, text);
  }
  std::fflush(stderr);
  // _Exit runs no destructors, so the guard cannot release anything afterwards; hence PassHeld
  // above. It need not flush streams either, hence the fflush.
  std::_Exit(1);
}

}  // namespace

StartupMessageGuard::StartupMessageGuard() {
  previous_handler = qInstallMessageHandler(Hold);
}

StartupMessageGuard::~StartupMessageGuard() {
  // The earlier handler returns first, so that a message arriving during PassHeld goes straight to
  // it and does not grow the list being walked.
  qInstallMessageHandler(previous_handler);
  PassHeld();
}

}  // namespace tovrate::ui
