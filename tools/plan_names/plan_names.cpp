// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Prints the names of the plan's tables for the bash completion, one list
// a line as "list=name|name|...": the completion's template takes each
// list as @list@ (packaging/fill_completion.cmake).
#include <iostream>
#include <span>
#include <string_view>

#include "plan/audio_codec.h"
#include "plan/container.h"
#include "plan/media.h"
#include "plan/muxer.h"
#include "plan/video_encoder.h"

namespace {

template <typename Row>
void PrintNames(std::string_view list, std::span<const Row> rows) {
  std::cout << list << '=';
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::cout << (i == 0 ? "" : "|") << rows[i].name;
  }
  std::cout << '\n';
}

}  // namespace

int main() {
  using namespace tovrate::plan;
  PrintNames("media_names", Media());
  PrintNames("container_names", Containers());
  PrintNames("muxer_names", Muxers());
  PrintNames("audio_codec_names", AudioCodecs());
  PrintNames("video_encoder_names", VideoEncoders());
  // x264's presets, which x265 takes too.
  std::cout << "preset_names=";
  const auto presets = FindVideoEncoder("x264")->presets;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    std::cout << (i == 0 ? "" : "|") << presets[i];
  }
  std::cout << '\n';
  std::cout.flush();
  return std::cout ? 0 : 1;
}
