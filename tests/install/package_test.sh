#!/usr/bin/env bash
# package_test.sh BUILD_DIR VERSION APPLICATION_ID
# Makes the Debian package with CPack, checks its name, file list and
# fields with dpkg-deb, installs it with apt-get, runs the installed
# tovrate-calc and removes the package again. Exits 77 (skipped) where it
# may not install: not root, or a tovrate package installed already, which
# is not the test's to replace.
set -euo pipefail
build=$1 version=$2 id=$3

if [ "$(id -u)" -ne 0 ]; then
  echo "installing the package needs root" >&2
  exit 77
fi
if [ "$(dpkg-query -W -f '${Status}' tovrate 2>/dev/null)" = "install ok installed" ]; then
  echo "a tovrate package is installed already" >&2
  exit 77
fi

work=$(mktemp -d)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    apt-get purge -y -q -o DPkg::Lock::Timeout=300 tovrate >/dev/null ||
      echo "FAIL: could not remove the package again" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
package=$work/tovrate_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || {
  echo "FAIL: no $(basename "$package") in: $(ls "$work")" >&2
  exit 1
}

files=$(dpkg-deb -c "$package" | awk '{print $6}')
for file in usr/bin/tovrate usr/bin/tovrate-calc "usr/share/applications/$id.desktop" \
  "usr/share/metainfo/$id.metainfo.xml" usr/share/man/man1/tovrate.1 \
  usr/share/man/man1/tovrate-calc.1 usr/lib/udev/rules.d/70-tovrate-scrolllock.rules \
  usr/share/bash-completion/completions/tovrate-calc \
  "usr/share/icons/hicolor/48x48/apps/$id.png"; do
  grep -qx "\./$file" <<<"$files" || fail "the package lacks /$file"
done
outside=$(grep -v '^\./usr/' <<<"$files" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"

depends=$(dpkg-deb -f "$package" Depends)
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for needed in fonts-liberation libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libx11-6; do
  grep -qxF "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done
recommends=$(dpkg-deb -f "$package" Recommends)
[ "$recommends" = "qt6-wayland, qt6-translations-l10n" ] || fail "Recommends is '$recommends'"
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version"

# Its dependencies are the build's own, so no download is needed.
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "$package" >/dev/null
said=$(/usr/bin/tovrate-calc --version) || fail "/usr/bin/tovrate-calc --version failed"
[ "$(head -n 1 <<<"$said")" = "tovrate-calc $version" ] || fail "/usr/bin/tovrate-calc --version said '$said'"
said=$(/usr/bin/tovrate --version) || fail "/usr/bin/tovrate --version failed"
[ "$(head -n 1 <<<"$said")" = "tovrate $version" ] || fail "/usr/bin/tovrate --version said '$said'"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 tovrate >/dev/null
installed=no
[ ! -e /usr/bin/tovrate-calc ] || fail "/usr/bin/tovrate-calc is still there after the removal"

[ "$failures" -eq 0 ]
