// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A build without the film reader module (Windows, fuzzing): every read
// says so.
#include "reader/film_reader.h"

namespace tovrate::reader {

// The caller names the file.
constexpr const char* kNoReader = "this build has no film reader";

FilmReader::FilmReader(const std::string& module_path) : read_(nullptr) {
  throw ENoFilmReader("cannot load the film reader " + module_path + ": " + kNoReader);
}

FilmFacts FilmReader::Read(const std::string& /*path*/, FilmReading /*reading*/) const {
  if (read_ == nullptr) {
    throw ENoFilmReader(kNoReader);
  }
  return {};
}

FilmFacts ReadFilm(const std::string& /*path*/, FilmReading /*reading*/) {
  throw ENoFilmReader(kNoReader);
}

}  // namespace tovrate::reader
