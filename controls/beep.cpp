// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/beep.h"

#include <QApplication>
#include <utility>

namespace tovrate::controls {

namespace {

// Picks between the system beep and a replacement function. The replacement lives in one static
// object shared by both public functions, and while empty, the beep sounds.
std::function<void()>& BeepSeam() {
  static std::function<void()> seam;
  return seam;
}

}  // namespace

void MessageBeep() {
  if (BeepSeam()) {
    BeepSeam()();
  } else {
    QApplication::beep();
  }
}

void SetBeepSeam(std::function<void()> seam) {
  BeepSeam() = std::move(seam);
}

}  // namespace tovrate::controls
