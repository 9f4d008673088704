// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Whether a control can be seen where it lies. Qt's focus chain skips only
// hidden widgets, and its accessibility layer reports every widget that is
// not hidden as showing, wherever it lies; so a control that lies off its
// window, as a control placed for a larger (maximised) window does in the
// designed one, is hidden to Qt until it lies on the window again.
#pragma once

class QWidget;

namespace tovrate::controls {

// Whether `control` lies on its window: its rectangle (at least one pixel
// at its place), cut by each parent's up to the window, is not empty. A
// window lies on itself.
[[nodiscard]] bool LiesOnWindow(const QWidget& control);

// A control that is shown to Qt only while it lies on its window.
class TPlacedControl {
 public:
  // Shows or hides the control for the place it has now.
  virtual void PlaceChanged() = 0;

 protected:
  ~TPlacedControl() = default;
};

// Has `root`, when it is a placed control, and every placed control inside
// it look at their places again: after the window's size or a parent's
// place changed.
void PlacesChanged(QWidget& root);

}  // namespace tovrate::controls
