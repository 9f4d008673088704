// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Never bigger than need be: a source whose video is smaller than the
// plan's video budget is not made larger by encoding it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reader/film_facts.h"

namespace tovrate::encode {

// The most the source's video can hold: its video payload where its index
// tells it, else its size less its audio tracks.
[[nodiscard]] std::int64_t SourceVideoBound(const reader::FilmFacts& source,
                                            std::int64_t source_bytes);

// Why the source is not encoded at `video_budget_bytes`, or none: its
// video is smaller than that already.
[[nodiscard]] std::optional<std::string> GrowthRefusal(const reader::FilmFacts& source,
                                                       std::int64_t source_bytes,
                                                       std::int64_t video_budget_bytes);

}  // namespace tovrate::encode
