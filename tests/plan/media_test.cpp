// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/media.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tovrate::plan {
namespace {

// The capacities as the disc formats define them: a CD-R's 75 sectors a
// second of playing time, the DVD±R and BD-R sector counts, 2048 bytes a
// sector.
TEST(Media, CapacitiesFollowFromTheSectorCounts) {
  struct Row {
    std::string name;
    std::int64_t sectors;
  };
  const Row rows[] = {
      {"cd74", 74 * 60 * 75}, {"cd80", 80 * 60 * 75}, {"cd90", 90 * 60 * 75},
      {"cd99", 99 * 60 * 75}, {"dvd-r", 2298496},     {"dvd+r", 2295104},
      {"dvd-r-dl", 4171712},  {"dvd+r-dl", 4173824},  {"bd-r", 12219392},
      {"bd-r-dl", 24438784},
  };
  ASSERT_EQ(Media().size(), std::size(rows) + 1);  // and FAT32
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto medium = FindMedium(row.name);
    ASSERT_TRUE(medium.has_value());
    EXPECT_EQ(medium->CapacityBytes(), row.sectors * 2048);
    EXPECT_GT(medium->filesystem_sectors, 0);
    EXPECT_LT(medium->FilesystemBytes(), medium->CapacityBytes() / 1000);
  }
  // The figures people quote for them.
  EXPECT_EQ(FindMedium("cd80")->CapacityBytes(), 737280000);
  EXPECT_EQ(FindMedium("cd90")->CapacityBytes(), 829440000);
  EXPECT_EQ(FindMedium("bd-r")->CapacityBytes(), 25025314816);
  EXPECT_EQ(FindMedium("bd-r-dl")->CapacityBytes(), 50050629632);
}

// FAT32 keeps a file's size in 32 bits: the largest file is 4 GiB less one
// byte, and the file system's own sectors are not the file's.
TEST(Media, Fat32HoldsFilesBelowFourGibibytes) {
  const auto fat32 = FindMedium("fat32");
  ASSERT_TRUE(fat32.has_value());
  EXPECT_EQ(fat32->CapacityBytes(), 4294967295);
  EXPECT_EQ(fat32->FilesystemBytes(), 0);
  EXPECT_EQ(fat32->UsableBytes(), 4294967295);
  EXPECT_EQ(Media().back().name, "fat32");
}

TEST(Media, UnknownNamesFindNothing) {
  for (const char* name : {"", "cd", "CD80", "dvd", "cd80 ", "bd-r-tl"}) {
    EXPECT_FALSE(FindMedium(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace tovrate::plan
