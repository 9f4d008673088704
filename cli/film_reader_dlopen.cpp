// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "cli/film_reader.h"

#ifndef TOVRATE_FILM_READER
#error \
    "TOVRATE_FILM_READER must be defined by the build (the module's path from the program's folder)"
#endif

namespace tovrate::cli {

namespace {

// The module beside the program, wherever the build or the install put
// both.
std::string ModulePath() {
  char program[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) {
    throw plan::EFilmError("cannot find the program's folder to load the film reader");
  }
  std::string folder(program, static_cast<std::size_t>(length));
  folder.erase(folder.rfind('/') + 1);
  return folder + TOVRATE_FILM_READER;
}

plan::ReadFilmFunction LoadReader() {
  const std::string path = ModulePath();
  // Kept loaded until the program ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    throw plan::EFilmError("cannot load the film reader: " +
                           std::string(reason != nullptr ? reason : path));
  }
  void* entry = dlsym(module, plan::kReadFilmSymbol);
  if (entry == nullptr) {
    throw plan::EFilmError("the film reader " + path + " has no " + plan::kReadFilmSymbol);
  }
  return reinterpret_cast<plan::ReadFilmFunction>(entry);
}

}  // namespace

plan::FilmFacts ReadFilm(const std::string& path, FilmReading reading) {
  // A FIFO or a device would keep the libraries waiting for data.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    throw plan::EFilmError("not a regular file");
  }
  static const plan::ReadFilmFunction read = LoadReader();
  plan::FilmFacts facts;
  std::string error;
  if (!read(path.c_str(), reading == FilmReading::kPackets, &facts, &error)) {
    throw plan::EFilmError(error);
  }
  return facts;
}

}  // namespace tovrate::cli
