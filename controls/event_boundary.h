// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The event boundary: the one place where an error that escapes a handler
// is caught. Every control runs its handlers through RunGuarded.
#pragma once

#include <exception>
#include <functional>

namespace tovrate::controls {

// Receives an error that escaped a handler; the application installs its
// default error box here.
using ExceptionSink = std::function<void(const std::exception&)>;

// Installs `sink` (an empty function restores the default, which writes the
// error box text to stderr).
void SetExceptionSink(ExceptionSink sink);

// Runs `handler`. An exception that escapes it ends the handler there and is
// passed to the sink; the caller then goes on as if the handler had
// returned. Returns false when the handler ended with an error.
bool RunGuarded(const std::function<void()>& handler);

}  // namespace tovrate::controls
