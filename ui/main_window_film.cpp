// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A film given to the window, on the command line or by a drop: the
// length fields take its length from its headers.
#include <string_view>

#include "base/errors.h"
#include "base/file_length.h"
#include "calc/film_length.h"
#include "controls/queued_handler.h"
#include "reader/film_reader.h"
#include "ui/main_window.h"
#include "ui/main_window_texts.h"

namespace tovrate::ui {

namespace {

// The error for the film at `path` that fills no length, for `reason`.
reader::EFilmError FilmNotRead(const std::string& path, std::string_view reason) {
  return reader::EFilmError(WindowText(kFilmNotReadText) + " «" + path +
                            "»: " + std::string(reason));
}

// The fields for the film at `path`.
FilmDuration ReadFilmDuration(const std::string& path) {
  double length_seconds = 0;
  try {
    // A missing file, a folder or a denied one says so as the audio file's
    // measurement does, before the film reader is loaded.
    (void)MeasureFileLength(path);
    length_seconds = reader::ReadFilm(path, reader::FilmReading::kHeaders).length_seconds;
  } catch (const Exception& error) {
    // The box names the file, and why in the failed step's own words.
    throw FilmNotRead(path, error.what());
  }
  const FilmDuration duration = FilmDurationFields(length_seconds);
  switch (duration.fit) {
    case FilmLengthFit::kFits:
      break;
    case FilmLengthFit::kUntold:
      throw FilmNotRead(path, WindowText(kFilmTellsNoLength));
    case FilmLengthFit::kTooLong:
      throw FilmNotRead(path, WindowText(kFilmTooLong));
  }
  return duration;
}

}  // namespace

void TMainWindow::FillLengthFromFilm(const std::string& path) {
  // Read whole before any field is written: a failure changes none.
  const FilmDuration duration = ReadFilmDuration(path);
  // Each write runs the field's change handler; the values are in range.
  hoursField->SetValue(duration.hours);
  minutesField->SetValue(duration.minutes);
  secondsField->SetValue(duration.seconds);
}

void TMainWindow::FillLengthOnceShown(const std::string& path) {
  controls::QueueHandler(*this, [this, path] { FillLengthFromFilm(path); });
}

}  // namespace tovrate::ui
