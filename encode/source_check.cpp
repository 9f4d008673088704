// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/source_check.h"

namespace tovrate::encode {

// Weighs the most bytes the source's video can take against the budget, and words a refusal when
// the budget is larger. Without a known payload the bound still includes container overhead, so it
// errs high, towards allowing the encode.
std::int64_t SourceVideoBound(const reader::FilmFacts& source, std::int64_t source_bytes) {
  if (source.video_payload_bytes) {
    return *source.video_payload_bytes;
  }
  std::int64_t bound = source_bytes;
  for (const reader::AudioFacts& audio : source.audio) {
    bound -= audio.bytes;
  }
  return bound;
}

std::optional<std::string> GrowthRefusal(const reader::FilmFacts& source, std::int64_t source_bytes,
                                         std::int64_t video_budget_bytes) {
  const std::int64_t bound = SourceVideoBound(source, source_bytes);
  // Equality passes: with a budget of 700 bytes, a bound of 700 is allowed and 699 refused.
  if (bound >= video_budget_bytes) {
    return std::nullopt;
  }
  return "the source's video (" + std::to_string(bound) +
         " bytes) is smaller than the plan's video budget (" + std::to_string(video_budget_bytes) +
         " bytes): encoding it again would make it larger; give --force-bitrate to encode it "
         "anyway";
}

}  // namespace tovrate::encode
