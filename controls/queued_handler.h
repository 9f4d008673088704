// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Handlers that run once the event being handled is over.
#pragma once

#include <QObject>

#include "controls/events.h"

namespace tovrate::controls {

// Runs `handler` through the event boundary once the event loop takes
// control again: after the handler or the event that queues it has
// returned, and, queued before TApplication::Run, once Run has shown the
// main form. Nothing runs when `owner` is gone by then. Why: a box shown
// from inside a drop would keep the program that dragged waiting for the
// drop to end.
void QueueHandler(QObject& owner, TNotifyEvent handler);

}  // namespace tovrate::controls
