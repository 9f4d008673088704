// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Speed of the settings load and store on a normal file and on a 50 MB one
// (a user's own sections grown large), through the real file system. Each
// load and each store reads the file once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_steps.h"
#include "settings/settings_window.h"

namespace {

// A window that keeps what it is given.
class BenchWindow : public tovrate::TSettingsWindow {
 public:
  bool RememberBoxTicked() const override { return box_; }
  void SetRememberBoxTicked(bool ticked) override {
    if (ticked != box_) {
      box_ = ticked;
      tovrate::UpdateRememberFlag(*this);
    }
  }
  bool RememberSettings() const override { return remember_; }
  void SetRememberSettings(bool remember) override { remember_ = remember; }
  std::int32_t Top() const override { return top_; }
  std::int32_t Left() const override { return left_; }
  void SetTop(std::int32_t top) override { top_ = top; }
  void SetLeft(std::int32_t left) override { left_ = left; }
  std::string SpinFieldText(tovrate::SpinField) const override { return "1"; }
  void SetSpinFieldValue(tovrate::SpinField, std::int32_t) override {}
  std::string TargetSizeText() const override { return target_; }
  void SetTargetSizeTextSilently(const std::string& text) override { target_ = text; }
  void OpenCentred() override {}

 private:
  bool box_ = false;
  bool remember_ = false;
  std::int32_t top_ = 0;
  std::int32_t left_ = 0;
  std::string target_ = "700";
};

constexpr std::size_t kLargeSize = 50u << 20;
const std::string kForm =
    "[Form]\nTop=120\nLeft=300\nHour=1\nMinute=30\nSecond=0\nBlink=2\nFilmSize=700\nRemember=1\n";

// The settings file for `state`: the normal one (range 0) or 50 MB of other
// sections with the program's section last (range 1), where every read of a
// key would have to pass all of them.
std::string MakeFile(const benchmark::State& state) {
  const std::string path = std::filesystem::temp_directory_path() /
                           ("tovrate-bench-" + std::to_string(::getpid()) + ".ini");
  std::string text;
  if (state.range(0) == 1) {
    text.reserve(kLargeSize + kForm.size());
    for (int section = 0; text.size() < kLargeSize; ++section) {
      text += "[Other" + std::to_string(section) + "]\n";
      for (int key = 0; key < 1000; ++key) {
        text += "Key" + std::to_string(key) + "=a value of some length, as a user might keep\n";
      }
    }
  }
  text += kForm;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void BM_LoadSettings(benchmark::State& state) {
  const std::string path = MakeFile(state);
  const tovrate::TIniFile file(path);
  for (auto _ : state) {
    BenchWindow window;
    tovrate::LoadSettings(file, window);
    benchmark::DoNotOptimize(window.Top());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StoreSettings(benchmark::State& state) {
  const std::string path = MakeFile(state);
  tovrate::TIniFile file(path);
  BenchWindow window;
  tovrate::LoadSettings(file, window);
  for (auto _ : state) {
    tovrate::StoreSettings(file, window);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_StoreSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
