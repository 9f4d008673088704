#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Builds the Windows keyboard-LED backend, the calculation core with the
# command-line calculator, and the program file's resources with the mingw-w64
# cross compiler, then runs them as run.sh does. By hand; the main build
# makes the same folder itself, and CTest runs run.sh there.
#   check.sh [BUILD_DIR]   (default: build-windows-check in the tree)
# Exit status: 0 passed (or built, when Wine is missing), 1 failed, 77
# skipped because the cross compiler is missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-windows-check}

if ! command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1; then
  echo "SKIPPED: no x86_64-w64-mingw32-g++ (Debian package mingw-w64)"
  exit 77
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" >/dev/null
fi
cmake --build "$build"

exec "$here/run.sh" "$build"
