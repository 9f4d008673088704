// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "media/declared_size.h"

#include <array>
#include <cstring>
#include <string_view>

namespace tovrate::media {

namespace {

// RIFF: "RIFF", the chunk's size (little-endian), "AVI ".
std::optional<std::int64_t> RiffSize(const FilmInput& input) {
  std::array<std::uint8_t, 12> head{};
  if (input.Peek(0, head.data(), head.size()) != static_cast<std::int64_t>(head.size()) ||
      std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "AVI ", 4) != 0) {
    return std::nullopt;
  }
  const std::int64_t size = static_cast<std::int64_t>(head[4]) | head[5] << 8 | head[6] << 16 |
                            static_cast<std::int64_t>(head[7]) << 24;
  return 8 + size;
}

// An EBML variable-size integer at `at` in `bytes`: its length, and its
// value without the length's marker; none when it is not one or runs
// past the end.
struct Vint {
  std::size_t length;
  std::uint64_t value;
  bool unknown;  // all value bits set: a size left open
};

std::optional<Vint> ReadVint(const std::uint8_t* bytes, std::size_t size, std::size_t at,
                             bool keep_marker) {
  if (at >= size || bytes[at] == 0) {
    return std::nullopt;
  }
  std::size_t length = 1;
  while ((bytes[at] & (0x80 >> (length - 1))) == 0) {
    ++length;
  }
  if (at + length > size) {
    return std::nullopt;
  }
  const std::uint8_t marker = static_cast<std::uint8_t>(0x80 >> (length - 1));
  std::uint64_t value = keep_marker ? bytes[at] : bytes[at] & (marker - 1);
  bool all_set = (bytes[at] & (marker - 1)) == marker - 1;
  for (std::size_t i = 1; i < length; ++i) {
    value = value << 8 | bytes[at + i];
    all_set = all_set && bytes[at + i] == 0xFF;
  }
  return Vint{length, value, all_set};
}

// The EBML header, then the Segment: its data's start plus its size.
std::optional<std::int64_t> SegmentEnd(const FilmInput& input) {
  constexpr std::uint64_t kEbml = 0x1A45DFA3;
  constexpr std::uint64_t kSegment = 0x18538067;
  std::array<std::uint8_t, 512> head{};
  const auto size = static_cast<std::size_t>(input.Peek(0, head.data(), head.size()));
  const auto ebml = ReadVint(head.data(), size, 0, true);
  if (!ebml || ebml->value != kEbml) {
    return std::nullopt;
  }
  const auto ebml_size = ReadVint(head.data(), size, ebml->length, false);
  if (!ebml_size || ebml_size->unknown || ebml_size->value > head.size()) {
    return std::nullopt;
  }
  const std::size_t segment_at = ebml->length + ebml_size->length + ebml_size->value;
  const auto segment = ReadVint(head.data(), size, segment_at, true);
  if (!segment || segment->value != kSegment) {
    return std::nullopt;
  }
  const auto segment_size = ReadVint(head.data(), size, segment_at + segment->length, false);
  if (!segment_size || segment_size->unknown || segment_size->value > (1ULL << 62)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(segment_at + segment->length + segment_size->length +
                                   segment_size->value);
}

}  // namespace

std::optional<std::int64_t> DeclaredSize(const FilmInput& input) {
  const std::string_view format = input.Context().iformat->name;
  if (format == "avi") {
    return RiffSize(input);
  }
  if (format.starts_with("matroska")) {
    return SegmentEnd(input);
  }
  return std::nullopt;
}

}  // namespace tovrate::media
