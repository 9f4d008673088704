#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""A file of exactly the planned size fits each medium's file system.

    disc_image_test.py TOVRATE_CALC

For every --media, the file planned for one disc (capacity less the file
system's reserve) is made as a sparse file and given to the tools that
make disc images: on CDs xorriso's ISO 9660 with Joliet and Rock Ridge,
whose image must fit the disc's sectors and be one sector too many with
one more byte; on DVDs and BDs an empty UDF made by mkudffs on an image of
the disc's sectors must have room for the file and its entry, and so must
genisoimage's ISO 9660 + UDF bridge. The UDF reserve is the sectors mkudffs
takes with the file's entry, kept as whole MiB rounded up and one MiB more
(room for a UDF 2.50 metadata partition); the plan must keep exactly that.
Only the sizes are computed; nothing of the file is written.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

CALC = None
SECTOR = 2048
CDS = ("cd74", "cd80", "cd90", "cd99")
DISCS = ("dvd-r", "dvd+r", "dvd-r-dl", "dvd+r-dl", "bd-r", "bd-r-dl")


def run(command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


# The UDF reserve is kept in whole MiB of sectors, with one MiB more.
RESERVE_STEP = 1024 * 1024 // SECTOR


def plan(medium):
    """The disc's capacity and the bytes the plan leaves for the file."""
    out = subprocess.run([CALC, "--media", medium, "--container", "avi", "--fps", "25", "--json"],
                         check=True, capture_output=True, text=True).stdout
    result = json.loads(out)["plan"]
    return result["target_bytes"], result["target_bytes"] - result["filesystem_bytes"]


def sectors(size):
    return (size + SECTOR - 1) // SECTOR


def kept_udf_reserve(measured):
    """The sectors the plan keeps for a UDF that takes `measured` sectors."""
    return (measured + RESERVE_STEP - 1) // RESERVE_STEP * RESERVE_STEP + RESERVE_STEP


class DiscImageTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.scratch.name, "disc")
        os.mkdir(self.folder)
        self.film = os.path.join(self.folder, "film.avi")

    def tearDown(self):
        self.scratch.cleanup()

    def image_sectors(self, size, *command):
        with open(self.film, "wb") as file:
            file.truncate(size)
        return int(run([*command, self.folder]).split()[-1])

    def test_iso9660_on_cds(self):
        for medium in CDS:
            with self.subTest(medium):
                capacity, usable = plan(medium)
                iso = ("xorriso", "-as", "mkisofs", "-quiet", "-print-size", "-R", "-J")
                self.assertLessEqual(self.image_sectors(usable, *iso), capacity // SECTOR)
                self.assertGreater(self.image_sectors(usable + 1, *iso), capacity // SECTOR)

    def test_udf_on_dvds_and_bds(self):
        for medium in DISCS:
            with self.subTest(medium):
                capacity, usable = plan(medium)
                image = os.path.join(self.scratch.name, "disc.udf")
                with open(image, "wb") as file:
                    file.truncate(capacity)
                run(["mkudffs", "--media-type=dvd", "--blocksize=2048", image])
                info = dict(line.split("=", 1) for line in
                            subprocess.run(["udfinfo", image], capture_output=True,
                                           text=True).stdout.splitlines() if "=" in line)
                self.assertEqual(int(info["blocks"]), capacity // SECTOR)
                # The file's data and its file entry.
                self.assertLessEqual(sectors(usable) + 1, int(info["freeblocks"]))
                measured = int(info["blocks"]) - int(info["freeblocks"]) + 1
                self.assertEqual(capacity - usable, kept_udf_reserve(measured) * SECTOR,
                                 f"mkudffs takes {measured} sectors with the file's entry")
                os.remove(image)
                bridge = ("genisoimage", "-quiet", "-udf", "-allow-limited-size", "-print-size")
                self.assertLessEqual(self.image_sectors(usable, *bridge), capacity // SECTOR)


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
