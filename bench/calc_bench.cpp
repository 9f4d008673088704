// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Speed of the decimal conversions against the standard library's, and of
// one calculation through the in-memory window.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/decimal_separator.h"
#include "base/number_text.h"
#include "calc/calculate_bitrate.h"
#include "calc/memory_calc_window.h"

namespace {

// Values like the report's (sizes, rates, fractions of a megabyte) plus
// random magnitudes over the whole fixed and exponent range.
const std::vector<double>& Values() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The fixed seed gives the same values on every run with the same library, which keeps
  // runs comparable.
  static const std::vector<double> values = [] {
    std::vector<double> v = {5400,           700,     84.375,         615.625, 933,    0.0068359375,
                             699.9931640625, 5734344, -13412.4609375, 1e15,    1.5e20, 2.0 / 3.0};
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // The size must stay 1024: the benchmarks pick entries with i & 1023, which wraps index 1024
    // back to 0 without a division.
    while (v.size() < 1024) {
      v.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    }
    return v;
  }();
  return values;
}

// The same values as text, in the shortest form that reads back to the same double. to_chars
// writes a point whatever the locale, so the reading benchmark must have '.' set as the separator.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (const double value : Values()) {
      char buffer[64];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
      t.emplace_back(buffer, end);
    }
    return t;
  }();
  return texts;
}

void BM_NumberToText(benchmark::State& state) {
  tovrate::SetDecimalSeparator(U'.');
  const auto& values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovrate::NumberToText(values[i++ & 1023]));
  }
}
BENCHMARK(BM_NumberToText);

// The library's counterpart to BM_NumberToText. In scientific format the precision counts digits
// after the point, so 17 gives 18 significant digits.
void BM_ToChars17(benchmark::State& state) {
  const auto& values = Values();
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i++ & 1023],
                                      std::chars_format::scientific, 17);
    benchmark::DoNotOptimize(result.ptr);
    // Together with the escaped pointer this makes the compiler treat the buffer as read, so the
    // writes into it can't be dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ToChars17);

void BM_TextToNumber(benchmark::State& state) {
  tovrate::SetDecimalSeparator(U'.');
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovrate::TextToNumber(texts[i++ & 1023]));
  }
}
BENCHMARK(BM_TextToNumber);

// Reads the same texts as BM_TextToNumber. strtold takes its decimal point from the C locale, so
// SetDecimalSeparator has no bearing here.
void BM_Strtold(benchmark::State& state) {
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtold(texts[i++ & 1023].c_str(), nullptr));
  }
}
BENCHMARK(BM_Strtold);

void BM_CalculateBitrate(benchmark::State& state) {
  tovrate::SetDecimalSeparator(U'.');
  for (auto _ : state) {
    // A fresh window for each round keeps report lines from piling up across rounds; its
    // construction and destruction are therefore part of the measured time.
    tovrate::TMemoryCalcWindow window;
    tovrate::CalculateBitrate(window);
    benchmark::DoNotOptimize(window.report_lines.data());
  }
}
BENCHMARK(BM_CalculateBitrate);

}  // namespace

BENCHMARK_MAIN();
