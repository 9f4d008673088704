// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/muxer.h"

#include <array>

namespace tovrate::plan {

namespace {

// Holds the fixed table of muxers that Muxers gives out as a view and FindMuxer searches by exact
// name, so a row added here reaches both.
constexpr std::array kMuxers = {
    Muxer{"ffmpeg", "ffmpeg"},
    Muxer{"mkvmerge", "mkvmerge"},
};

}  // namespace

std::span<const Muxer> Muxers() {
  return kMuxers;
}

std::optional<Muxer> FindMuxer(std::string_view name) {
  for (const Muxer& muxer : kMuxers) {
    if (muxer.name == name) {
      return muxer;
    }
  }
  return std::nullopt;
}

}  // namespace tovrate::plan
