// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// logind as python3-dbusmock plays it (its logind template), on a private
// bus of the test's own that stands for the system bus. Its sessions get
// what the template leaves out: Session.SetBrightness, which here writes the
// brightness into a fake LED-class tree, and Manager.GetSessionByPID.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QVariant>
#include <string>

namespace tovrate::indicator::testing {

class MockLogind {
 public:
  // Starts dbus-daemon and the mock, waiting until logind's name is owned.
  // Available() is false when either is not installed.
  MockLogind();
  ~MockLogind();
  MockLogind(const MockLogind&) = delete;
  MockLogind& operator=(const MockLogind&) = delete;

  bool Available() const { return !address_.empty(); }
  const std::string& Problem() const { return problem_; }
  // The bus's address, for DBUS_SYSTEM_BUS_ADDRESS or LogindPlaces.
  const std::string& Address() const { return address_; }

  // Adds the session `id` on `seat` for `uid`, whose SetBrightness writes
  // "<led_root>/<name>/brightness", or refuses when `refuses`.
  void AddSession(const std::string& id, const std::string& seat, unsigned uid, bool active,
                  const std::string& led_root, bool refuses = false);
  // Makes GetSessionByPID answer with the session `id` for every process.
  void AnswerSessionByPid(const std::string& id);

 private:
  // Calls the mock's own interface on `path`; fails the test on an error.
  void CallMock(const QString& path, const QString& method, const QVariantList& arguments);

  pid_t bus_ = -1;
  pid_t mock_ = -1;
  std::string address_;
  std::string problem_;
  QString connection_name_;
};

}  // namespace tovrate::indicator::testing
