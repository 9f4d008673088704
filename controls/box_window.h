// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The one box window behind the program's own boxes and the error box.
#pragma once

#include <Qt>
#include <string>

namespace tovrate::controls {

// Shows the box (see ShowMessageBox) with the given modality: Qt::NonModal
// for the program's own boxes, Qt::ApplicationModal for the error box. When
// the box closes, the window that was active and the control that had the
// focus get them back, unless the user has moved on to another window.
void RunMessageBox(const std::string& text, const std::string& title, unsigned flags,
                   Qt::WindowModality modality);

// The box text with each line break ("\r", "\r\n" or "\n") as one "\n".
std::string BoxLineBreaks(const std::string& text);

}  // namespace tovrate::controls
