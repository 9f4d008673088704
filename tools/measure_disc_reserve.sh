#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Measures the sectors a disc's file system takes with one file on it, for
# the reserve in plan/media.cpp. Needs xorriso, udftools and genisoimage.
#
# CDs: xorriso's ISO 9660 + Joliet + Rock Ridge image (with its default
# padding) of one file, less the file's own sectors; the same for any file
# size. DVDs and BDs: an empty UDF 2.01 made by mkudffs for a mastered disc
# on an image of the disc's sectors (sparse, nothing is written but the
# structures), its sectors less its free blocks, plus the file's entry; and
# for comparison genisoimage's ISO 9660 + UDF bridge, as growisofs writes it.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/film"

iso_reserve() {  # FILE_BYTES
  truncate -s "$1" "$work/film/film.avi"
  image=$(xorriso -as mkisofs -quiet -print-size -R -J "$work/film" 2>/dev/null)
  echo $((image - ($1 + 2047) / 2048))
}

udf_reserve() {  # SECTORS
  rm -f "$work/disc.udf"
  truncate -s $(($1 * 2048)) "$work/disc.udf"
  mkudffs --media-type=dvd --blocksize=2048 "$work/disc.udf" >/dev/null
  free=$(udfinfo "$work/disc.udf" 2>/dev/null | sed -n 's/^freeblocks=//p')
  echo $(($1 - free + 1))
}

bridge_reserve() {  # SECTORS
  bytes=$((($1 - 2048) * 2048))
  truncate -s "$bytes" "$work/film/film.avi"
  image=$(genisoimage -quiet -udf -allow-limited-size -print-size "$work/film" 2>/dev/null)
  echo $((image - (bytes + 2047) / 2048))
}

echo "| medium | sectors | file system sectors |"
echo "|---|---|---|"
for disc in cd74:333000 cd80:360000 cd90:405000 cd99:445500; do
  sectors=${disc#*:}
  echo "| ${disc%%:*} | $sectors | $(iso_reserve $(((sectors - 1000) * 2048))) (ISO 9660) |"
done
for disc in dvd-r:2298496 dvd+r:2295104 dvd-r-dl:4171712 dvd+r-dl:4173824 \
            bd-r:12219392 bd-r-dl:24438784; do
  sectors=${disc#*:}
  echo "| ${disc%%:*} | $sectors | $(udf_reserve "$sectors") (UDF), $(bridge_reserve "$sectors") (ISO 9660 + UDF bridge) |"
done
