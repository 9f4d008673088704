// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The discs a plan can fill: their user-data capacity and what one file's
// file system takes of it; and FAT32, whose largest file is the target.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tovrate::plan {

inline constexpr std::int64_t kSectorBytes = 2048;

struct Medium {
  std::string_view name;  // as --media takes it: "cd80", "dvd+r", ...
  std::int64_t sectors;   // user-data sectors of 2048 bytes
  // Sectors that the disc's file system takes, with one file on it: ISO
  // 9660 with Joliet and Rock Ridge on CDs, UDF on DVDs and BDs.
  std::int64_t filesystem_sectors;
  // Bytes short of the whole sectors: FAT32's largest file is 4 GiB less one
  // byte.
  std::int64_t short_bytes = 0;

  std::int64_t CapacityBytes() const { return sectors * kSectorBytes - short_bytes; }
  std::int64_t FilesystemBytes() const { return filesystem_sectors * kSectorBytes; }
  // The largest file that fits on one disc.
  std::int64_t UsableBytes() const { return CapacityBytes() - FilesystemBytes(); }
};

// Every medium, CDs first, FAT32 last.
std::span<const Medium> Media();

// The medium called `name`, or nothing.
std::optional<Medium> FindMedium(std::string_view name);

}  // namespace tovrate::plan
