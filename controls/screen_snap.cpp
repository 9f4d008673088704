// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/screen_snap.h"

#include <algorithm>
#include <cstdlib>

namespace tovrate::controls {

// Places windows by pure arithmetic on the values passed in. The right and bottom checks see the
// position already adjusted by the left and top ones and so have the last word: with x 4, width
// 795 and work_right 800, x becomes 0 and then 5.
TPlacement SnapToScreenEdges(TPlacement wanted, int width, int height, int work_right,
                             int work_bottom) {
  TPlacement p = wanted;
  // Without this exit, that same window placed at (0, 0) would also move to x 5.
  if (p.x == 0 && p.y == 0) {
    return p;
  }
  if (std::abs(p.x) < kSnapDistance) {
    p.x = 0;
  }
  if (std::abs(p.y) < kSnapDistance) {
    p.y = 0;
  }
  if (std::abs(p.x + width - work_right) < kSnapDistance) {
    p.x = work_right - width;
  }
  if (std::abs(p.y + height - work_bottom) < kSnapDistance) {
    p.y = work_bottom - height;
  }
  return p;
}

TPlacement CentredPlacement(int desktop_width, int desktop_height, int width, int height) {
  // Integer division truncates toward zero, also for negative differences.
  return {std::max(0, (desktop_width - width) / 2), std::max(0, (desktop_height - height) / 2)};
}

}  // namespace tovrate::controls
