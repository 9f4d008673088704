// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The default alert sound, with a seam so that tests can count the sounds.
#pragma once

#include <functional>

namespace tovrate::controls {

// Plays the default alert sound, or runs the installed seam instead.
void MessageBeep();

// Makes MessageBeep run `seam` instead of sounding; an empty function
// restores the sound.
void SetBeepSeam(std::function<void()> seam);

}  // namespace tovrate::controls
