// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TTimer: raises OnTimer every Interval milliseconds.
#pragma once

#include <QObject>
#include <QTimer>

#include "controls/events.h"

namespace tovrate::controls {

class TTimer : public QObject {
  Q_OBJECT

 public:
  // A running timer named `name` with an interval of 1000 ms, counting from
  // now. Throws tovrate::Exception("Not enough timers available") when the
  // platform refuses the timer.
  TTimer(QObject* parent, const QString& name);

  // The interval in milliseconds; 0 (or less, taken as 0) gives no ticks.
  // A different interval restarts the count, so a timer at 0 that gets an
  // interval starts a fresh one; the same interval leaves the running count
  // alone. Throws as the constructor does.
  int Interval() const;
  void SetInterval(int milliseconds);

  // The milliseconds until the next tick; -1 when the timer does not run.
  int RemainingTime() const;

  // Runs through the event boundary at every tick. A tick never interrupts
  // a handler, but comes while a handler waits for a message box.
  TNotifyEvent OnTimer;

 private:
  // Stops the count and starts a fresh one when there is an interval.
  void Restart();

  QTimer timer_;
  int interval_ = 1000;
};

}  // namespace tovrate::controls
