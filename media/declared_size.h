// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The size a film's container declares for itself, where it has one: a
// file shorter than that was cut short, though libavformat reads what
// there is without a word.
#pragma once

#include <cstdint>
#include <optional>

#include "media/film_input.h"

namespace tovrate::media {

// The bytes from the start of the file to the end that an AVI's RIFF chunk
// or a Matroska file's Segment declares; none for other containers, and
// where the size is unknown (a Segment written as a stream) or not where
// it belongs.
[[nodiscard]] std::optional<std::int64_t> DeclaredSize(const FilmInput& input);

}  // namespace tovrate::media
