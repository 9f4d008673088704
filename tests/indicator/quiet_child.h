// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Starting the servers the Linux LED tests talk to (a bus, a mock logind, a
// compositor) with silent standard streams and an environment of their own.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tovrate::indicator::testing {

// Starts `argv` (its program looked up on PATH) with its standard streams on
// /dev/null and this process's environment, but with the entries of
// `environment` ("NAME=value") in place of those of the same name and the
// names in `unset` left out; gives its process id. Open descriptors are
// inherited. Only async-signal-safe calls after the fork: Qt's D-Bus thread
// may run.
pid_t SpawnQuietly(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment = {},
                   const std::vector<std::string>& unset = {});

}  // namespace tovrate::indicator::testing
