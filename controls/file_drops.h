// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Files dropped onto a window from a file manager.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

namespace tovrate::controls {

// One dropped file: its path (UTF-8) and the innermost control under the
// point it was dropped at (the window itself between the controls).
using TFileDropEvent = std::function<void(const std::string& path, QWidget& onto)>;

// Lets `window` take one local file dropped anywhere on it, onto its
// controls too:
// - a drag that carries exactly one local file, and may be copied, is
//   accepted as a copy wherever it is over the window (the dragging program
//   keeps its file); its drop raises `on_drop` through the event boundary,
//   queued (QueueHandler), so that a box it shows does not keep the
//   dragging program waiting;
// - a drag of several files, or of anything that is not a local file, is
//   refused everywhere on the window: no edit box takes it as text either;
// - a drag without files (text) stays the controls' own.
// The controls that `window` holds now and those added to it later take
// part.
void AcceptFileDrops(QWidget& window, TFileDropEvent on_drop);

}  // namespace tovrate::controls
