// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The rules' texts (calc/calc_texts.h) as the window shows them: in the
// window's language. calc/ knows no Qt, so its texts are marked for Qt's
// translation system here, each beside the constant it stands for.
#pragma once

#include <string>
#include <string_view>

namespace tovrate::ui {

// `text` in the window's language when it is one of the rules' texts (a
// warning, the zero-length report, the no-file text, a disc label, the
// warning title); any other text as it is.
[[nodiscard]] std::string CalcText(std::string_view text);

// A report line as the rules write it (a label, then the number) with its
// label in the window's language; a line without a label as it is.
[[nodiscard]] std::string ReportLineText(std::string_view line);

}  // namespace tovrate::ui
