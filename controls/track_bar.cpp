// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/track_bar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

#include "controls/accessibility.h"
#include "controls/event_boundary.h"

namespace tovrate::controls {

namespace {

// Builds on QSlider so that movements by the user and changes by code both reach OnChange, by
// separate routes. User input arrives as slider actions, whose handler first checks the paging
// target; code changes raise OnChange only when the value differs afterwards. A press beside the
// thumb sets the paging state, the action handler reads it, and the release clears it. The methods
// at the end translate between positions and the numbers that screen readers hear.
constexpr int kDefaultMax = 10;
constexpr int kDefaultPageSize = 2;

}  // namespace

TTrackBar::TTrackBar(QWidget* parent, const QString& name)
    : TControl(parent, name, Qt::Horizontal) {
  InstallAccessibility();
  setRange(0, kDefaultMax);
  setSingleStep(1);
  setPageStep(kDefaultPageSize);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  setFocusPolicy(Qt::StrongFocus);
  // Keys, drags, page clicks and the wheel all come as actions; the position
  // they lead to is already in sliderPosition().
  connect(this, &QAbstractSlider::actionTriggered, this, [this] {
    // Ends the repeat before OnChange runs, so a handler that waits in a message box gets no
    // further page steps once the target is reached.
    StopPagingAtTarget();
    RunGuarded(OnChange);
  });
}

template <typename Change>
void TTrackBar::ChangeRange(Change change) {
  const int before = value();
  change();
  // QSlider moves the value into the new range itself: at position 3, a minimum of 5 moves it to 5
  // and raises OnChange, while a minimum of 2 raises nothing.
  if (value() != before) {
    RunGuarded(OnChange);
  }
}

void TTrackBar::SetMin(int min) {
  ChangeRange([&] { setMinimum(min); });
}

void TTrackBar::SetMax(int max) {
  ChangeRange([&] { setMaximum(max); });
}

void TTrackBar::SetPosition(int position) {
  // Limited before the comparison, so that asking for 99 while already at a maximum of 10 raises
  // nothing.
  const int limited = qBound(minimum(), position, maximum());
  if (limited == value()) {
    return;
  }
  setValue(limited);
  RunGuarded(OnChange);
}

void TTrackBar::SetLineSize(int size) {
  setSingleStep(size);
}

void TTrackBar::SetPageSize(int size) {
  setPageStep(size);
}

void TTrackBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const int x = event->position().toPoint().x();
  if (x >= handle.left() && x <= handle.right()) {
    QSlider::mousePressEvent(event);  // on the thumb: Qt drags it
    return;
  }
  // Beside the thumb: page towards the press whatever the style would do.
  event->accept();
  paging_ = x > handle.center().x() ? SliderPageStepAdd : SliderPageStepSub;
  paging_target_ = ValueAt(x);
  // The repeat is set before the first step, since that step's action handler may already cancel
  // it; the other order would start it again past the target.
  setRepeatAction(paging_);
  triggerAction(paging_);
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event) {
  if (paging_ == SliderNoAction || event->button() != Qt::LeftButton) {
    // Ends a thumb drag, which QSlider began.
    QSlider::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  paging_ = SliderNoAction;
  setRepeatAction(SliderNoAction);
}

int TTrackBar::ValueAt(int x) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const int span = groove.width() - handle.width();
  // A value belongs to the thumb's centre, hence the half width. With the groove at 0 and 110
  // wide, a thumb of 10 and the range 0..10, x = 55 gives offset 50 of span 100, so 5.
  const int offset = x - groove.left() - handle.width() / 2;
  return QStyle::sliderValueFromPosition(minimum(), maximum(), offset, span, option.upsideDown);
}

void TTrackBar::StopPagingAtTarget() {
  const int position = sliderPosition();
  // A page step can jump over the target, so equality is not enough: from 0 by 2 towards 3, the
  // thumb goes to 2, then 4, and stops.
  const bool reached = (paging_ == SliderPageStepAdd && position >= paging_target_) ||
                       (paging_ == SliderPageStepSub && position <= paging_target_);
  if (reached) {
    setRepeatAction(SliderNoAction);
  }
}

void TTrackBar::SetPositionMeaning(std::function<int(int position)> value, std::string unit) {
  position_value_ = std::move(value);
  position_unit_ = std::move(unit);
}

int TTrackBar::PositionValue(int position) const {
  return position_value_ ? position_value_(position) : position;
}

std::string TTrackBar::PositionText() const {
  std::string text = std::to_string(PositionValue(Position()));
  if (!position_unit_.empty()) {
    text += ' ';
    text += position_unit_;
  }
  return text;
}

int TTrackBar::PositionForValue(double value) const {
  const int current = Position();
  if (!std::isfinite(value)) {
    return current;
  }
  const double now = PositionValue(current);
  int nearest = current;
  if (!position_value_) {
    // Clamped while still a double, because casting a number beyond the int range is undefined.
    nearest = static_cast<int>(
        std::clamp(std::round(value), static_cast<double>(Min()), static_cast<double>(Max())));
  } else {
    double nearest_distance = std::abs(value - now);
    // The wider counter can pass a Max() equal to the largest int, where an int would overflow.
    for (long long position = Min(); position <= Max(); ++position) {
      const double distance = std::abs(value - PositionValue(static_cast<int>(position)));
      // Strictly nearer, so a tie with the current position keeps it.
      if (distance < nearest_distance) {
        nearest = static_cast<int>(position);
        nearest_distance = distance;
      }
    }
  }
  // With the numbers 64, 128 and 256, a request for 150 at 128 is still nearest to 128; it moves
  // on to 256 instead of sticking.
  if (nearest == current && value > now && current < Max()) {
    return current + 1;
  }
  if (nearest == current && value < now && current > Min()) {
    return current - 1;
  }
  return nearest;
}

int TTrackBar::SmallestValueStep() const {
  if (!position_value_) {
    return 1;
  }
  int smallest = 0;
  for (int position = Min(); position < Max(); ++position) {
    const int step = PositionValue(position + 1) - PositionValue(position);
    // Here 0 means none found yet. Equal neighbours are skipped: 64, 64, 96, 160 has the steps 0,
    // 32, 64 and gives 32.
    if (step > 0 && (smallest == 0 || step < smallest)) {
      smallest = step;
    }
  }
  return smallest == 0 ? 1 : smallest;
}

}  // namespace tovrate::controls
