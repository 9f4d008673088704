// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/queued_handler.h"

#include <utility>

#include "controls/event_boundary.h"

namespace tovrate::controls {

void QueueHandler(QObject& owner, TNotifyEvent handler) {
  QMetaObject::invokeMethod(
      &owner, [handler = std::move(handler)] { RunGuarded(handler); }, Qt::QueuedConnection);
}

}  // namespace tovrate::controls
