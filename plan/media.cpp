// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/media.h"

#include <array>

namespace tovrate::plan {

namespace {

// A CD-R holds 75 sectors a second of its playing time.
constexpr std::int64_t CdSectors(std::int64_t minutes) {
  return minutes * 60 * 75;
}

// The file-system sectors were measured by tools/measure_disc_reserve.sh.
// CDs: xorriso's ISO 9660 + Joliet + Rock Ridge image with its default
// 300 KiB of padding; the same 183 sectors on every size. DVDs and BDs:
// mkudffs' UDF 2.01 for a mastered disc plus one file entry, rounded up to
// whole MiB with one MiB more for a UDF 2.50 metadata partition, which
// Debian's tools cannot make.
constexpr std::int64_t kIsoSectors = 183;

constexpr std::array kMedia = {
    Medium{"cd74", CdSectors(74), kIsoSectors},
    Medium{"cd80", CdSectors(80), kIsoSectors},
    Medium{"cd90", CdSectors(90), kIsoSectors},
    Medium{"cd99", CdSectors(99), kIsoSectors},
    Medium{"dvd-r", 2298496, 1536},
    Medium{"dvd+r", 2295104, 1536},
    Medium{"dvd-r-dl", 4171712, 1536},
    Medium{"dvd+r-dl", 4173824, 1536},
    Medium{"bd-r", 12219392, 2048},
    Medium{"bd-r-dl", 24438784, 2560},
    // A file's size is a 32-bit field of its directory entry, and the file
    // system's own sectors are apart from the files'.
    Medium{"fat32", (std::int64_t{4} << 30) / kSectorBytes, 0, 1},
};

}  // namespace

std::span<const Medium> Media() {
  return kMedia;
}

std::optional<Medium> FindMedium(std::string_view name) {
  for (const Medium& medium : kMedia) {
    if (medium.name == name) {
      return medium;
    }
  }
  return std::nullopt;
}

}  // namespace tovrate::plan
