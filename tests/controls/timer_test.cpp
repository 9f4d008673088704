// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TTimer: the interval rules. The tests compare the order in which timers
// fire, never how long anything took: Qt fires expired timers in the order
// of their deadlines, however late the event loop gets to them.
#include "controls/timer.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <string>

namespace tovrate::controls {
namespace {

class TimerOrder : public ::testing::Test {
 protected:
  // Appends `mark` to the record after `ms` milliseconds.
  void MarkAfter(int ms, char mark) {
    QTimer::singleShot(ms, Qt::PreciseTimer, [this, mark] { order += mark; });
  }
  // Waits until the record holds `count` marks.
  bool WaitForMarks(std::size_t count) {
    return QTest::qWaitFor([&] { return order.size() >= count; }, 10000);
  }

  std::string order;
};

TEST_F(TimerOrder, SameIntervalLeavesTheRunningCountAlone) {
  TTimer timer(nullptr, QStringLiteral("Timer1"));
  timer.SetInterval(300);
  timer.OnTimer = [&] { order += 'T'; };
  // At 200 ms the interval is set again; a restart would move the tick from
  // 300 ms to 500 ms, after the reference mark at 400 ms.
  QTimer::singleShot(200, Qt::PreciseTimer, [&] {
    timer.SetInterval(300);
    MarkAfter(200, 'R');
  });
  ASSERT_TRUE(WaitForMarks(2));
  EXPECT_EQ(order.substr(0, 2), "TR");
}

TEST_F(TimerOrder, DifferentIntervalRestartsTheCount) {
  TTimer timer(nullptr, QStringLiteral("Timer1"));
  timer.SetInterval(300);
  timer.OnTimer = [&] { order += 'T'; };
  // At 200 ms the interval becomes 400: the next tick comes at 600 ms, after
  // the reference mark at 500 ms, not at 300 ms.
  QTimer::singleShot(200, Qt::PreciseTimer, [&] {
    timer.SetInterval(400);
    MarkAfter(300, 'R');
  });
  ASSERT_TRUE(WaitForMarks(2));
  EXPECT_EQ(order.substr(0, 2), "RT");
  EXPECT_EQ(timer.Interval(), 400);
}

TEST_F(TimerOrder, IntervalZeroGivesNoTicksUntilAnIntervalStartsAFreshCount) {
  TTimer zero(nullptr, QStringLiteral("Zero"));
  zero.SetInterval(0);
  zero.OnTimer = [&] { order += 'Z'; };
  TTimer idle(nullptr, QStringLiteral("Idle"));
  idle.SetInterval(-5);  // taken as 0
  idle.OnTimer = [&] { order += 'I'; };
  MarkAfter(100, 'R');
  ASSERT_TRUE(WaitForMarks(1));
  EXPECT_EQ(order, "R");
  EXPECT_EQ(idle.Interval(), 0);

  // An interval again starts a fresh count.
  idle.SetInterval(20);
  ASSERT_TRUE(WaitForMarks(2));
  EXPECT_EQ(order.substr(0, 2), "RI");
  EXPECT_EQ(order.find('Z'), std::string::npos);
}

TEST(Timer, StartsRunningAndTicksRepeatedly) {
  TTimer timer(nullptr, QStringLiteral("Timer2"));
  EXPECT_EQ(timer.objectName(), QStringLiteral("Timer2"));
  EXPECT_EQ(timer.Interval(), 1000);
  EXPECT_GE(timer.RemainingTime(), 0);
  timer.SetInterval(10);
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 10000));
}

}  // namespace
}  // namespace tovrate::controls
