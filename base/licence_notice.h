// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What both programs' --version says after the version line: the copyright
// and the licence, as GNU programs word them.
#pragma once

#include <string_view>

namespace tovrate {

inline constexpr std::string_view kLicenceNotice =
    "Copyright (C) 2026 the Tovrate authors\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace tovrate
