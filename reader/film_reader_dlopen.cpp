// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "base/errors.h"
#include "base/regular_file.h"
#include "reader/film_facts_abi.h"
#include "reader/film_reader.h"

#ifndef TOVRATE_FILM_READER
#error \
    "TOVRATE_FILM_READER must be defined by the build (the module's path from the program's folder)"
#endif

namespace tovrate::reader {

namespace {

// Room for any message the module gives; a longer one is cut.
constexpr std::size_t kMessageSize = 1024;

// The module beside the program, wherever the build or the install put
// both.
std::string ModuleBesideProgram() {
  char program[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) {
    throw EFilmError("cannot find the program's folder to load the film reader");
  }
  std::string folder(program, static_cast<std::size_t>(length));
  folder.erase(folder.rfind('/') + 1);
  return folder + TOVRATE_FILM_READER;
}

// A FIFO or a device would keep the libraries waiting for data, or give
// them gigabytes of zeros.
void RefuseIrregular(const std::string& path) {
  try {
    RequireRegularFile(path);
  } catch (const EUnreadableFile& error) {
    throw EFilmError(error.what());
  }
}

// `facts` as read: a count of the packets tells every audio size.
FilmFacts Checked(FilmFacts facts, FilmReading reading) {
  for (std::size_t i = 0; i < facts.audio.size(); ++i) {
    if (reading == FilmReading::kPackets && !facts.audio[i].size_told) {
      throw EFilmError("the film reader counted the packets but gives no size of audio stream " +
                       std::to_string(i + 1));
    }
  }
  return facts;
}

struct CloseModule {
  void operator()(void* module) const { dlclose(module); }
};
using Module = std::unique_ptr<void, CloseModule>;

// The address of `symbol` in `module`, as a function of type Function.
template <typename Function>
Function Entry(const Module& module, const std::string& path, const char* symbol) {
  void* entry = dlsym(module.get(), symbol);
  if (entry == nullptr) {
    throw EFilmError("the film reader module " + path + " has no " + symbol);
  }
  return reinterpret_cast<Function>(entry);
}

}  // namespace

FilmReader::FilmReader(const std::string& module_path) {
  Module module(dlopen(module_path.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!module) {
    const char* reason = dlerror();
    throw EFilmError("cannot load the film reader: " +
                     std::string(reason != nullptr ? reason : module_path));
  }
  // Nothing else of a module of another version is looked at: its entry
  // may take other arguments.
  const auto version = Entry<tovrate_film_reader_version_function>(
      module, module_path, TOVRATE_FILM_READER_VERSION_SYMBOL)();
  if (version != TOVRATE_FILM_READER_VERSION) {
    throw EFilmError("the film reader module is version " + std::to_string(version) +
                     ", this program needs " + std::to_string(TOVRATE_FILM_READER_VERSION) + " (" +
                     module_path + ")");
  }
  read_ = Entry<tovrate_read_film_function>(module, module_path, TOVRATE_READ_FILM_SYMBOL);
  // Kept loaded until the program ends: the libraries it pulls in may not
  // unload cleanly.
  (void)module.release();
}

FilmFacts FilmReader::Read(const std::string& path, FilmReading reading) const {
  RefuseIrregular(path);
  tovrate_film_facts facts{};
  facts.struct_size = sizeof facts;
  char message[kMessageSize] = {};
  const std::int32_t result =
      read_(path.c_str(),
            reading == FilmReading::kPackets ? TOVRATE_READ_COUNT_PACKETS : TOVRATE_READ_HEADERS,
            &facts, message, sizeof message);
  // A module that wrote no closing zero still ends here.
  message[sizeof message - 1] = '\0';
  switch (result) {
    case TOVRATE_FILM_OK:
      return Checked(FactsFromAbi(facts), reading);
    case TOVRATE_FILM_NOT_READ:
    case TOVRATE_FILM_TOO_MANY_AUDIO_TRACKS:
      throw EFilmError(message);
    case TOVRATE_FILM_BAD_CALL:
      throw EFilmError("the film reader refused the call: " + std::string(message));
    default:
      throw EFilmError("the film reader failed (result " + std::to_string(result) +
                       "): " + message);
  }
}

FilmFacts ReadFilm(const std::string& path, FilmReading reading) {
  // Before loading: a file that is no film's costs no module.
  RefuseIrregular(path);
  static const FilmReader reader(ModuleBesideProgram());
  return reader.Read(path, reading);
}

}  // namespace tovrate::reader
