// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The horizontal track bar.
#pragma once

#include <QSlider>
#include <functional>
#include <string>

#include "controls/control.h"
#include "controls/events.h"

namespace tovrate::controls {

// A horizontal slider over the whole numbers Min..Max (0..10 at first) with
// a tick mark below the track at every position. The arrow keys move it by
// the line size (1), Page Up and Page Down by the page size (2), Home and
// End to the ends; the mouse drags the thumb, and a left press on the bar
// beside the thumb moves it by the page size towards the press, repeating
// while held until the thumb reaches the pointer. Every movement by the user
// raises OnChange, also one that leaves the position as it was (Home at the
// minimum), and so does every change of the position by code.
class TTrackBar : public TControl<QSlider, WithHint, WithFocusedWheel> {
  Q_OBJECT

 public:
  // A track bar inside `parent`, with objectName `name`, at position 0.
  TTrackBar(QWidget* parent, const QString& name);

  // The range. A change that moves the position into the new range raises
  // OnChange.
  int Min() const { return minimum(); }
  void SetMin(int min);
  int Max() const { return maximum(); }
  void SetMax(int max);

  // The position; while OnChange runs for a movement by the user, the
  // position it moved to. SetPosition brings `position` within Min..Max and
  // raises OnChange when the position changes.
  int Position() const { return sliderPosition(); }
  void SetPosition(int position);

  // The steps of the arrow keys (1 at first) and of the page keys and page
  // clicks (2 at first).
  int LineSize() const { return singleStep(); }
  void SetLineSize(int size);
  int PageSize() const { return pageStep(); }
  void SetPageSize(int size);

  // What a position stands for, as screen readers hear it: a number that
  // grows with the position, and its unit (UTF-8). Unless set, the number
  // is the position itself, without a unit. Screen readers that take only
  // a number from a slider get the number.
  void SetPositionMeaning(std::function<int(int position)> value, std::string unit);
  int PositionValue(int position) const;
  // The current position's number and unit, as "128 kbit/s".
  std::string PositionText() const;
  // The position whose number is nearest `value`; a number beyond the
  // current one moves at least one position towards it, so that a screen
  // reader stepping by the smallest difference never sticks.
  int PositionForValue(double value) const;
  // The smallest difference of the numbers of neighbouring positions.
  int SmallestValueStep() const;

  // Raised through the event boundary on every movement and position change.
  TNotifyEvent OnChange;

 protected:
  // A left press beside the thumb pages towards it (repeating while held);
  // one on the thumb drags it; other buttons do nothing.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Runs `change` on the range and raises OnChange if the position moved.
  template <typename Change>
  void ChangeRange(Change change);

  // The value under the horizontal pixel position `x`.
  int ValueAt(int x) const;

  // Stops a page repeat once the thumb has reached the pointer.
  void StopPagingAtTarget();

  std::function<int(int)> position_value_;
  std::string position_unit_;
  SliderAction paging_ = SliderNoAction;  // the page action of a held press
  int paging_target_ = 0;                 // the value under that press
};

}  // namespace tovrate::controls
