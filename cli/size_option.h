// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// --size with a unit: "700MB", "700MiB", "4.7GB", "4GiB", "10M".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrate::cli {

// A --size text read with its unit, in a plan or a check.
struct SizeInBytes {
  std::int64_t bytes;
  // The size as given, with its unit's name: "700 MiB", "4.7 GB"; a bare
  // number is MiB; empty for bytes.
  std::string text;
};

// Reads `text` as a number of the strict rule (StrictNumber) with an
// optional unit after it, blanks between them allowed: B; kB or KB, MB, GB,
// TB (powers of 1000); KiB, MiB, GiB, TiB (powers of 1024) and K, M, G, T
// for them. A bare number is MiB. The bytes are rounded down. Throws
// UsageError, quoting `text`, for what StrictNumber refuses, an unknown
// unit, no bytes and more than 9e18.
SizeInBytes PlanSizeBytes(std::string_view text);

// The --size text that the report reads, in its MB of 2^20 bytes: `text`
// itself, or the number before it when its unit is M or MiB. Throws
// UsageError for a number with another unit, which only a plan counts. A
// text without a known unit is left for the strict reading to refuse.
std::string ReportSizeText(const std::string& text);

}  // namespace tovrate::cli
