// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Ends a LED view snapshot through the Qt event loop.
#pragma once

#include "indicator/iteration_view.h"

namespace tovrate::indicator {

// A poster that queues the callback on the Qt application object, so it
// runs once the event loop dispatches again, after the running handler.
// Without an application object the callback runs at once. Never throws.
PostToEventLoop QtEventLoopPoster();

}  // namespace tovrate::indicator
