// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The application icon as a scalable picture for the desktop's icon theme.
#pragma once

#include <QByteArray>

namespace tovrate::artwork {

// The calculator of the `size` px window icon painted as SVG, so that it is
// the same drawing: a `size` x `size` picture that scales to any size.
QByteArray PaintSvgIcon(int size);

}  // namespace tovrate::artwork
