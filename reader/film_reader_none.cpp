// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A build without the film reader module (Windows, fuzzing): every read
// says so.
#include "reader/film_reader.h"

namespace tovrate::reader {

FilmReader::FilmReader(const std::string& module_path) : read_(nullptr) {
  throw EFilmError("cannot load the film reader " + module_path +
                   ": this build has no film reader");
}

FilmFacts FilmReader::Read(const std::string& path, FilmReading /*reading*/) const {
  if (read_ == nullptr) {
    throw EFilmError("cannot read '" + path + "': this build has no film reader");
  }
  return {};
}

FilmFacts ReadFilm(const std::string& path, FilmReading /*reading*/) {
  throw EFilmError("cannot read '" + path + "': this build has no film reader");
}

}  // namespace tovrate::reader
