// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Speed of planning from a film's headers: the film reader on a large file
// (its headers and index only), then the plan. The file is the one in
// TOVRATE_BENCH_FILM, made for example by bench/make_large_film.sh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "plan/container.h"
#include "plan/film_plan.h"
#include "plan/media.h"
#include "reader/film_reader.h"

namespace {

void PlanFromHeaders(benchmark::State& state) {
  const char* film = std::getenv("TOVRATE_BENCH_FILM");
  if (film == nullptr) {
    state.SkipWithError("TOVRATE_BENCH_FILM names no film");
    return;
  }
  // The module is loaded once, as in one run of the program.
  (void)tovrate::reader::ReadFilm(film, tovrate::reader::FilmReading::kPackets);
  for (auto _ : state) {
    const tovrate::reader::FilmFacts facts =
        tovrate::reader::ReadFilm(film, tovrate::reader::FilmReading::kPackets);
    tovrate::plan::PlanInputs inputs;
    const tovrate::plan::Medium medium = *tovrate::plan::FindMedium("dvd+r");
    inputs.target_bytes = medium.CapacityBytes();
    inputs.filesystem_bytes = medium.FilesystemBytes();
    inputs.length_seconds = facts.length_seconds;
    inputs.frame_rate = facts.frame_rate ? tovrate::plan::FrameRate{facts.frame_rate->frames,
                                                                    facts.frame_rate->seconds}
                                         : tovrate::plan::FrameRate{25, 1};
    for (const tovrate::reader::AudioFacts& audio : facts.audio) {
      inputs.audio.push_back({audio.bytes, audio.packets});
    }
    inputs.overhead = std::nullopt;  // the largest of every container's
    benchmark::DoNotOptimize(tovrate::plan::PlanFilm(inputs));
  }
}
BENCHMARK(PlanFromHeaders)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
