// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/timer.h"

#include <algorithm>

#include "base/errors.h"
#include "controls/event_boundary.h"

namespace tovrate::controls {

TTimer::TTimer(QObject* parent, const QString& name) : QObject(parent) {
  setObjectName(name);
  // The blink interval reaches a minute; a coarse timer could drift by 5 %.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    const TNotifyEvent handler = OnTimer;
    RunGuarded(handler);
  });
  Restart();
}

int TTimer::RemainingTime() const {
  return timer_.remainingTime();
}

int TTimer::Interval() const {
  return interval_;
}

void TTimer::SetInterval(int milliseconds) {
  milliseconds = std::max(0, milliseconds);
  // QTimer restarts its count even for the interval it already has.
  if (milliseconds == interval_) {
    return;
  }
  interval_ = milliseconds;
  Restart();
}

void TTimer::Restart() {
  timer_.stop();
  if (interval_ == 0) {
    return;
  }
  timer_.start(interval_);
  if (!timer_.isActive()) {
    throw Exception("Not enough timers available");
  }
}

}  // namespace tovrate::controls
