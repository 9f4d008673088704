# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Shared set-up for ./run and ./test: sourced, not run.
# Installs the missing Debian packages and configures and builds a CMake
# preset's folder.

TOVRATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

tovrate_missing_packages() {
  local pkg missing=()
  while read -r pkg; do
    pkg=${pkg%%#*}
    pkg=${pkg//[[:space:]]/}
    [ -n "$pkg" ] || continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$pkg")
    fi
  done <"$TOVRATE_ROOT/tools/packages.txt"
  echo "${missing[@]}"
}

# Installs what is missing: directly as root, through sudo otherwise, or
# prints the one command to run and fails.
tovrate_install_packages() {
  local missing
  missing=$(tovrate_missing_packages)
  [ -n "$missing" ] || return 0
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      apt=(sudo env DEBIAN_FRONTEND=noninteractive apt-get)
    else
      echo "Missing Debian packages. Install them with:" >&2
      echo "  sudo apt-get install -y $missing" >&2
      return 1
    fi
  fi
  echo "Installing: $missing"
  "${apt[@]}" update -q || return 1
  # shellcheck disable=SC2086
  "${apt[@]}" install -y -q --no-install-recommends $missing || return 1
}

# tovrate_build PRESET DIR: configures the preset's folder DIR (see
# CMakePresets.json) unless it is configured already, then builds it. A
# folder configured by hand keeps its own settings.
tovrate_build() {
  local preset=$1 dir=$2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    (cd "$TOVRATE_ROOT" && cmake --preset "$preset") || return 1
  fi
  (cd "$TOVRATE_ROOT" && cmake --build --preset "$preset" --parallel "$(nproc)")
}
