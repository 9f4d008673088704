// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "tests/indicator/mock_logind.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>

#include "tests/indicator/quiet_child.h"
#include "tests/support/xvfb_server.h"

namespace tovrate::indicator::testing {

namespace {

// Runs a private D-Bus daemon and python3-dbusmock's logind as child processes and shapes the mock
// by calls over that bus. The constructor goes from the daemon to its address, the mock, a client
// connection and the wait for logind's name; each step needs the one before, and a failure leaves
// a problem text and returns early. The address is stored only at the end, once everything runs.
// Later calls find the connection by its name, so they need a constructor that got that far.
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// A Python text literal of `text`, which holds no quote or backslash.
QString PythonText(const std::string& text) {
  return QStringLiteral("'%1'").arg(QString::fromStdString(text));
}

}  // namespace

MockLogind::MockLogind() {
  if (access(TOVRATE_DBUSMOCK_PYTHON, X_OK) != 0) {
    problem_ = "no " TOVRATE_DBUSMOCK_PYTHON;
    return;
  }
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    problem_ = "no pipe";
    return;
  }
  // The session configuration: the test's own user may do anything on it.
  bus_ = SpawnQuietly({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                       "--address=unix:tmpdir=/tmp",
                       "--print-address=" + std::to_string(pipe_fds[1])});
  // The daemon holds its own copy of the write end. With this one closed, the read below can meet
  // the end of the file when the daemon exits without printing an address.
  close(pipe_fds[1]);
  const std::string address = tovrate::testing::ReadLineFromChild(pipe_fds[0], 15000);
  close(pipe_fds[0]);
  if (address.empty()) {
    problem_ = "dbus-daemon did not start (Debian package dbus-daemon)";
    return;
  }

  // The logind template takes its name on the system bus; the variable makes the private daemon
  // that bus for the child.
  mock_ = SpawnQuietly({TOVRATE_DBUSMOCK_PYTHON, "-m", "dbusmock", "--template", "logind"},
                       {"DBUS_SYSTEM_BUS_ADDRESS=" + address});
  // Qt keeps connections by name for the whole process, so the mock's process id keeps the names
  // of several mocks apart.
  connection_name_ = QStringLiteral("mock-logind-client-%1").arg(mock_);
  QDBusConnection bus =
      QDBusConnection::connectToBus(QString::fromStdString(address), connection_name_);
  if (!bus.isConnected()) {
    problem_ = "cannot connect to the private bus";
    return;
  }
  const bool owned = QTest::qWaitFor(
      [&] {
        int status = 0;
        // A mock that has exited ends the wait early. Its id is cleared because it is reaped here
        // and the system may give the number to another process, which the destructor must not
        // signal.
        if (waitpid(mock_, &status, WNOHANG) == mock_) {
          mock_ = -1;
          return true;
        }
        return bus.interface()->isServiceRegistered(kLogind).value();
      },
      15000);
  // The wait also succeeds when the mock exited, so its result alone does not mean that logind is
  // there.
  if (!owned || mock_ == -1) {
    problem_ = "the logind mock did not start (Debian package python3-dbusmock)";
    return;
  }
  address_ = address;
}

MockLogind::~MockLogind() {
  if (!connection_name_.isEmpty()) {
    QDBusConnection::disconnectFromBus(connection_name_);
  }
  // The mock goes before the bus it is connected to. The check for a positive id matters, as kill
  // with -1 would signal every process the user may signal.
  for (const pid_t pid : {mock_, bus_}) {
    if (pid > 0) {
      kill(pid, SIGTERM);
      tovrate::testing::WaitForExit(pid, 5000);
    }
  }
}

void MockLogind::CallMock(const QString& path, const QString& method,
                          const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(kLogind, path, kMockInterface, method);
  call.setArguments(arguments);
  const QDBusMessage reply = QDBusConnection(connection_name_).call(call);
  // A failure returns from this function only; the caller carries on with the failure recorded.
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage)
      << method.toStdString() << ": " << reply.errorMessage().toStdString();
}

void MockLogind::AddSession(const std::string& id, const std::string& seat, unsigned uid,
                            bool active, const std::string& led_root, bool refuses) {
  const QString session = QString::fromStdString(id);
  CallMock(kManagerPath, QStringLiteral("AddSession"),
           {session, QString::fromStdString(seat), QVariant::fromValue(static_cast<quint32>(uid)),
            QStringLiteral("user%1").arg(uid), active});
  // Python that the mock runs for each SetBrightness call, with the subsystem, LED name and value
  // in args. For "leds", "input3::scrolllock" and 255 it writes 255 to
  // input3::scrolllock/brightness under `led_root`.
  const QString code =
      refuses ? QStringLiteral(
                    "raise dbus.exceptions.DBusException('Permission denied to change "
                    "brightness.', name='org.freedesktop.DBus.Error.AccessDenied')")
              : QStringLiteral("open(%1 + '/' + args[1] + '/brightness', 'w').write(str(args[2]))")
                    .arg(PythonText(led_root));
  // The id becomes part of a D-Bus object path unescaped, so it may hold only letters, digits and
  // underscores.
  CallMock(QStringLiteral("/org/freedesktop/login1/session/") + session,
           QStringLiteral("AddMethod"),
           {QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"),
            QStringLiteral("ssu"), QString(), code});
}

// The mock returns what the code puts in `ret`, so the answer is this session whichever process is
// asked about.
void MockLogind::AnswerSessionByPid(const std::string& id) {
  CallMock(kManagerPath, QStringLiteral("AddMethod"),
           {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSessionByPID"),
            QStringLiteral("u"), QStringLiteral("o"),
            QStringLiteral("ret = '/org/freedesktop/login1/session/%1'")
                .arg(QString::fromStdString(id))});
}

}  // namespace tovrate::indicator::testing
