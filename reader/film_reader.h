// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Reading a film through the film reader module, which is loaded on the
// first read only: FFmpeg's libraries and the codec libraries they pull
// in cost a run that reads no film nothing.
#pragma once

#include <string>

#include "reader/film_facts.h"
#include "reader/film_reader_abi.h"

namespace tovrate::reader {

// How much of a film may be read.
enum class FilmReading {
  kHeaders,  // the headers and the index only
  kPackets,  // every packet, where the headers do not tell an audio stream's size
};

// One loaded film reader module, kept loaded until the program ends.
class FilmReader {
 public:
  // Loads the module at `module_path` and checks that it is of this
  // program's version. Throws EFilmError when it cannot be loaded, lacks
  // an entry point or is of another version.
  explicit FilmReader(const std::string& module_path);

  // The facts of the film at `path`, a regular file; with kPackets every
  // audio stream's size is told. Throws EFilmError when it cannot be read
  // as a film, its message the reason alone (the caller names the file).
  [[nodiscard]] FilmFacts Read(const std::string& path, FilmReading reading) const;

 private:
  tovrate_read_film_function read_;
};

// The facts of the film at `path`, through the module beside the program,
// which the first call loads. Throws EFilmError when the module cannot be
// loaded or the file cannot be read as a film, as Read does, and
// ENoFilmReader in a build without the reader.
[[nodiscard]] FilmFacts ReadFilm(const std::string& path, FilmReading reading);

}  // namespace tovrate::reader
