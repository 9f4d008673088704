// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The programs that write a film's container.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tovrate::plan {

struct Muxer {
  std::string_view name;     // as --muxer takes it: "ffmpeg", "mkvmerge"
  std::string_view program;  // the program it runs
};

// Every muxer.
std::span<const Muxer> Muxers();

// The muxer called `name`, or nothing.
std::optional<Muxer> FindMuxer(std::string_view name);

}  // namespace tovrate::plan
