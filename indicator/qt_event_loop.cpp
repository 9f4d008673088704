// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "indicator/qt_event_loop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace tovrate::indicator {

// Makes a poster that looks the application object up at each call, so one made before the
// application exists still queues its callbacks once it does.
PostToEventLoop QtEventLoopPoster() {
  return [](std::function<void()> callback) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
      callback();
      return;
    }
    QMetaObject::invokeMethod(application, std::move(callback), Qt::QueuedConnection);
  };
}

}  // namespace tovrate::indicator
