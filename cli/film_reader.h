// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Reading a film through the film reader module, which is loaded on the
// first read only: FFmpeg's libraries and the codec libraries they pull
// in cost a run that reads no film nothing.
#pragma once

#include <string>

#include "plan/film_facts.h"

namespace tovrate::cli {

// How much of a film may be read.
enum class FilmReading {
  kHeaders,  // the headers and the index only
  kPackets,  // every packet, where the headers do not tell an audio stream's size
};

// The facts of the film at `path`. Throws EFilmError when the module
// cannot be loaded or the file cannot be read as a film.
plan::FilmFacts ReadFilm(const std::string& path, FilmReading reading);

}  // namespace tovrate::cli
