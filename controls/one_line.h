// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Single-line fields hold no line end.
#pragma once

class QLineEdit;

namespace tovrate::controls {

// Keeps "\r" and "\n" out of `editor` for good: of a text put in with a
// line end (a paste, a drop) only what comes before its first line end is
// kept, as a single-line edit box on Windows pastes; a text set with one
// ends before it. So what a field holds is always one line.
void KeepToOneLine(QLineEdit& editor);

}  // namespace tovrate::controls
