// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The film reader module's reading over the input as a film in memory, in
// both readings, as the module reads a file: anything thrown but the
// reader's errors is a finding, and the facts it gives keep to their
// limits. libavformat is not instrumented; our code around it is.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "media/film_bytes.h"
#include "media/film_input.h"
#include "media/film_reading.h"
#include "reader/film_facts.h"

namespace {

using tovrate::fuzz::Check;
using tovrate::reader::FilmFacts;

bool WithinFile(std::int64_t value, std::size_t size) {
  return value >= 0 && static_cast<std::uint64_t>(value) <= size;
}

void CheckFacts(const FilmFacts& facts, std::size_t size) {
  Check(facts.length_seconds == 0 || (facts.length_seconds >= tovrate::reader::kMinFilmSeconds &&
                                      facts.length_seconds <= tovrate::reader::kMaxFilmSeconds));
  if (facts.frame_rate) {
    Check(facts.frame_rate->frames > 0 && facts.frame_rate->seconds > 0);
    Check(facts.frame_rate->frames <=
          tovrate::reader::kMaxFilmFramesPerSecond * facts.frame_rate->seconds);
  }
  for (const tovrate::reader::AudioFacts& audio : facts.audio) {
    Check(WithinFile(audio.bytes, size) && WithinFile(audio.packets, size));
    Check(audio.size_told || (audio.bytes == 0 && audio.packets == 0));
  }
  Check(!facts.payload_bytes || WithinFile(*facts.payload_bytes, size));
  Check(!facts.video_payload_bytes || WithinFile(*facts.video_payload_bytes, size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const bool count_packets : {false, true}) {
    try {
      // No extension: the format is told by the bytes alone.
      tovrate::media::FilmInput input(tovrate::media::FilmInMemory(data, size), "film");
      const FilmFacts facts = tovrate::media::ReadFilmFacts(input, count_packets);
      CheckFacts(facts, size);
      for (const tovrate::reader::AudioFacts& audio : facts.audio) {
        Check(audio.size_told || !count_packets);
      }
    } catch (const tovrate::reader::EFilmError&) {
      // A film the reader refuses, with its reason.
    }
  }
  return 0;
}
