// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/event_boundary.h"

#include <iostream>
#include <utility>

#include "base/errors.h"

namespace tovrate::controls {

namespace {

ExceptionSink& Sink() {
  // Built on the first call, so a sink can be installed even during static initialisation.
  static ExceptionSink sink;
  return sink;
}

}  // namespace

void SetExceptionSink(ExceptionSink sink) {
  Sink() = std::move(sink);
}

bool RunGuarded(const std::function<void()>& handler) {
  if (!handler) {
    return true;
  }
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    if (Sink()) {
      Sink()(error);
    } else {
      std::cerr << ErrorBoxText(error.what()) << '\n';
    }
    // TForm::closeEvent takes this false as a failed close handler and keeps the window open,
    // whatever action was set.
    return false;
  }
}

}  // namespace tovrate::controls
