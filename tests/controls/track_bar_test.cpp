// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The track bar: a change event for every movement by the user, also one
// that leaves the position unchanged, and for every position change by code.
#include "controls/track_bar.h"

#include <gtest/gtest.h>

#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionSlider>

#include "input_fixture.h"

namespace tovrate::controls {
namespace {

// A style under which a left press on a slider's bar jumps to the press.
class JumpingStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_Slider_AbsoluteSetButtons) {
      return Qt::LeftButton;
    }
    if (hint == SH_Slider_PageSetButtons) {
      return Qt::NoButton;
    }
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// A track bar that shows which action its held press repeats.
class RepeatShowingTrackBar : public TTrackBar {
 public:
  using QAbstractSlider::repeatAction;
  using TTrackBar::TTrackBar;
};

class TrackBarTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    bar = &Make<RepeatShowingTrackBar>("TrackBar2");
    bar->SetBounds(10, 10, 150, 29);
    bar->SetMin(1);
    bar->SetMax(11);
    bar->SetPosition(6);
    bar->OnChange = [this] { seen.push_back(bar->Position()); };
  }

  QRect SubControl(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->Min();
    option.maximum = bar->Max();
    option.sliderPosition = bar->Position();
    option.sliderValue = bar->Position();
    option.tickPosition = bar->tickPosition();
    return bar->style()->subControlRect(QStyle::CC_Slider, &option, part, bar);
  }

  // A point on the bar at the middle of where the thumb stands at `value`.
  QPoint PointOf(int value) const {
    const QRect groove = SubControl(QStyle::SC_SliderGroove);
    const QRect thumb = SubControl(QStyle::SC_SliderHandle);
    const int offset = QStyle::sliderPositionFromValue(bar->Min(), bar->Max(), value,
                                                       groove.width() - thumb.width());
    return QPoint(groove.left() + thumb.width() / 2 + offset, thumb.center().y());
  }

  JumpingStyle jumping_style;  // outlives the window and its controls
  RepeatShowingTrackBar* bar = nullptr;
  std::vector<int> seen;  // the position each OnChange found
};

TEST_F(TrackBarTest, EveryKeyMovementRaisesChangeWithTheNewPosition) {
  const struct {
    const char* name;
    int from;
    Qt::Key key;
    int to;
  } cases[] = {
      {"Right", 6, Qt::Key_Right, 7},
      {"Left", 6, Qt::Key_Left, 5},
      {"Page Up", 6, Qt::Key_PageUp, 8},
      {"Page Down", 6, Qt::Key_PageDown, 4},
      {"Home", 6, Qt::Key_Home, 1},
      {"End", 6, Qt::Key_End, 11},
      {"Home at the minimum", 1, Qt::Key_Home, 1},
      {"Right at the maximum", 11, Qt::Key_Right, 11},
      {"Page Up near the maximum", 10, Qt::Key_PageUp, 11},
  };
  Focus(*bar);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar->SetPosition(c.from);
    seen.clear();
    QTest::keyClick(bar, c.key);
    EXPECT_EQ(bar->Position(), c.to);
    EXPECT_EQ(seen, std::vector<int>{c.to});
  }
}

TEST_F(TrackBarTest, PositionChangesByCodeRaiseChangeOnlyWhenThePositionMoves) {
  bar->SetPosition(9);
  bar->SetPosition(9);
  bar->SetPosition(40);  // limited to the maximum
  bar->SetMax(8);        // moves the position into the new range
  bar->SetMin(2);
  EXPECT_EQ(seen, (std::vector<int>{9, 11, 8}));
}

TEST_F(TrackBarTest, AClickBesideTheThumbMovesItByAPageTowardsTheClick) {
  for (QStyle* style : {bar->style(), static_cast<QStyle*>(&jumping_style)}) {
    SCOPED_TRACE(style == &jumping_style ? "jumping style" : "application style");
    bar->setStyle(style);
    bar->SetPosition(6);
    seen.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, PointOf(10));
    EXPECT_EQ(bar->Position(), 8);
    QTest::mouseClick(bar, Qt::LeftButton, {}, PointOf(1));
    EXPECT_EQ(bar->Position(), 6);
    EXPECT_EQ(seen, (std::vector<int>{8, 6}));
  }
}

TEST_F(TrackBarTest, AHeldPressBesideTheThumbPagesUntilTheThumbReachesIt) {
  QTest::mousePress(bar, Qt::LeftButton, {}, PointOf(9));
  EXPECT_EQ(bar->Position(), 8);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->Position() == 10; }));
  EXPECT_EQ(bar->repeatAction(), QAbstractSlider::SliderNoAction);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, PointOf(9));
  EXPECT_EQ(seen, (std::vector<int>{8, 10}));
}

TEST_F(TrackBarTest, TicksBelowAtEveryPosition) {
  EXPECT_EQ(bar->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(bar->tickInterval(), 1);
  EXPECT_EQ(bar->LineSize(), 1);
  EXPECT_EQ(bar->PageSize(), 2);
  EXPECT_EQ(bar->orientation(), Qt::Horizontal);
}

}  // namespace
}  // namespace tovrate::controls
