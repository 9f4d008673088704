// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/startup_messages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ui/display_probe.h"
#include "ui/display_problem.h"
#include "ui/ui_language.h"

namespace tovrate::ui {

namespace {

// Queues Qt's messages while a guard exists and replays them through the earlier handler at its
// end. A fatal message takes another path: Hold writes the explanation and ends the process
// itself, so the guard's destructor never runs. The queue and the earlier handler are shared by
// the whole process, so guards must not overlap.
struct HeldMessage {
  QtMsgType type;
  // Copies, because QMessageLogContext carries bare pointers that need not outlive the handler's
  // call.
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
  const std::optional<DisplayProblem> problem = FindDisplayProblem(session, DisplayAnswersNow);
  if (problem) {
    // The window's language, which would have said it.
    const bool russian = UsersUiLanguage() == UiLanguage::kRussian;
    std::fputs(DisplayProblemText(*problem, russian).c_str(), stderr);
  } else {
    // The queue goes out first, so the fatal message stays last, as Qt raised it.
    PassHeld();
    Pass(type, context, text);
  }
  // _Exit runs no destructors and need not flush streams. Ending here also keeps Qt from aborting
  // once the handler returns.
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

StartupMessageGuard::StartupMessageGuard() {
  previous_handler = qInstallMessageHandler(Hold);
}

StartupMessageGuard::~StartupMessageGuard() {
  // Hold comes out first: a message raised during the replay would otherwise be added to the
  // vector being walked.
  qInstallMessageHandler(previous_handler);
  PassHeld();
}

}  // namespace tovrate::ui
