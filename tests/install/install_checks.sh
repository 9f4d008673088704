# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors
# shellcheck shell=bash

# What the install test and the package test both check, sourced by them:
# the files an install puts into its prefix, and the programs' --version.

failures=0
# fail MESSAGE: counts a failure and goes on, so that one run names them all.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# installed_files APPLICATION_ID: the files every install holds, relative
# to its prefix, one a line.
installed_files() {
  printf '%s\n' bin/tovrate bin/tovrate-calc lib/tovrate/tovrate-film-reader.so \
    "share/applications/$1.desktop" "share/metainfo/$1.metainfo.xml" \
    share/man/man1/tovrate.1.gz share/man/man1/tovrate-calc.1.gz \
    lib/udev/rules.d/70-tovrate-scrolllock.rules share/bash-completion/completions/tovrate-calc \
    share/doc/tovrate/copyright share/doc/tovrate/changelog.gz \
    share/tovrate/translations/tovrate_en.qm "share/icons/hicolor/scalable/apps/$1.svg"
}

# check_version PROGRAM VERSION: PROGRAM --version gives its name and
# VERSION on the first line, then the licence.
check_version() {
  local program=$1 version=$2 said
  said=$("$program" --version) || fail "$program --version failed"
  [ "$(head -n 1 <<<"$said")" = "$(basename "$program") $version" ] ||
    fail "$program --version said '$said'"
  grep -qx "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>." \
    <<<"$said" || fail "$program --version states no licence: '$said'"
}
