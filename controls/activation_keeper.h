// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Gives the active window and the focused control back after a box or a
// dialog of the program has been closed.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tovrate::controls {

class ActivationKeeper {
 public:
  // Remembers the window that is active now and the control with the focus.
  ActivationKeeper();

  // Called once `closed` (the box or dialog) has been hidden: activates the
  // remembered window again and gives the focus back to the remembered
  // control, unless the user has meanwhile activated a third window or moved
  // the focus inside the remembered one.
  void Restore(const QWidget* closed) const;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace tovrate::controls
