// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Reading a film's facts from a film that FilmInput opened: the module's
// C boundary reads files this way, the fuzz target bytes in memory.
#pragma once

#include "media/film_input.h"
#include "reader/film_facts.h"

namespace tovrate::media {

// The facts of the film `input` opened: from its headers, its index and
// its statistics, and with `count_packets` from every packet where those
// do not tell an audio stream's size. Each count, size, rate and length
// is held to what the command line's options take and to the file's
// size; without `count_packets` an audio stream's size may be untold.
// Throws EFilmError for a film that cannot be read, is damaged or ends
// early, or whose reading would go beyond its budget.
[[nodiscard]] reader::FilmFacts ReadFilmFacts(FilmInput& input, bool count_packets);

}  // namespace tovrate::media
