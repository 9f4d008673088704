// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Window placement arithmetic: the screen snap and the centred placement.
#pragma once

namespace tovrate::controls {

// A window's top-left corner in screen pixels.
struct TPlacement {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPlacement&, const TPlacement&) = default;
};

// How close to a screen edge a window must come to snap to it.
inline constexpr int kSnapDistance = 10;

// Where a window of outer size `width` x `height` that is to be placed at
// `wanted` ends up. Unless wanted is (0, 0), in this order: x becomes 0 when
// |x| < kSnapDistance; y becomes 0 when |y| < kSnapDistance; x becomes
// work_right - width when |x + width - work_right| < kSnapDistance; y becomes
// work_bottom - height likewise. work_right and work_bottom are the right and
// bottom edges (exclusive) of the work area of the window's monitor; the left
// and top checks compare with 0, not with the work area.
TPlacement SnapToScreenEdges(TPlacement wanted, int width, int height, int work_right,
                             int work_bottom);

// The centred placement of a window of outer size `width` x `height` on a
// desktop of `desktop_width` x `desktop_height` measured from the screen
// origin: each coordinate (desktop - window) / 2, truncated toward zero and
// raised to 0 when negative. The snap is not applied here.
TPlacement CentredPlacement(int desktop_width, int desktop_height, int width, int height);

}  // namespace tovrate::controls
