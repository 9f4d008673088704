// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/film_reader.h"

namespace tovrate::cli {

plan::FilmFacts ReadFilm(const std::string& path, FilmReading /*reading*/) {
  throw plan::EFilmError("cannot read '" + path + "': this build has no film reader");
}

}  // namespace tovrate::cli
