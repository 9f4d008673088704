#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# package_test.sh BUILD_DIR VERSION APPLICATION_ID
# Makes the Debian package with CPack, checks its name, file list and
# fields with dpkg-deb, has lintian find no error or warning in it and
# hardening-check find both programs hardened, tries the LED rule and the
# maintainer scripts on a LED class of its own, installs the package with
# apt-get, has udev read the installed rule, runs the installed programs
# and removes the package again. Exits 77 (skipped) where it may not
# install: not root, or a tovrate package installed already, which is not
# the test's to replace.
set -euo pipefail
build=$1 version=$2 id=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=install_checks.sh
source "$here/install_checks.sh"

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

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
package=$work/tovrate_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || {
  echo "FAIL: no $(basename "$package") in: $(ls "$work")" >&2
  exit 1
}

files=$(dpkg-deb -c "$package" | awk '{print $6}')
while read -r file; do
  grep -qxF "./usr/$file" <<<"$files" || fail "the package lacks /usr/$file"
done < <(installed_files "$id"; echo "share/icons/hicolor/48x48/apps/$id.png")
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

# What a Debian maintainer would ask of it. lintian lists its notes too, for
# the log; an error or a warning fails.
lintian --pedantic --info --display-experimental --fail-on error,warning "$package" ||
  fail "lintian finds errors or warnings in the package"

# Hardened: the package's own programs, as stripped for it. Control-flow
# protection is not asked for: Debian 12's C start files carry no CET
# marks, so no program linked there has them (Debian's own /usr/bin/ls
# neither). tovrate's fortification is not looked for either: every libc
# call it makes has a length the compiler proves safe or a destination of
# unknown size, so a fortified build leaves no checked call to find;
# tovrate-calc, built with the same flags, shows they are there.
mkdir "$work/unpacked" "$work/control"
dpkg-deb -x "$package" "$work/unpacked"
dpkg-deb -e "$package" "$work/control"
hardening-check --nocfprotection "$work/unpacked/usr/bin/tovrate-calc" ||
  fail "hardening-check: tovrate-calc"
hardening-check --nocfprotection --nofortify "$work/unpacked/usr/bin/tovrate" ||
  fail "hardening-check: tovrate"

# The rule and the maintainer scripts, on a LED class of the test's own in
# a mount namespace; where none may be made, this part is not tried.
if unshare -m --propagation private true 2>/dev/null; then
  unshare -m --propagation private bash "$here/led_rule_scripts.sh" "$work/control" \
    "$work/unpacked/usr/lib/udev/rules.d/70-tovrate-scrolllock.rules" ||
    fail "the LED rule or the maintainer scripts"
else
  echo "no mount namespace may be made here: the LED rule's effect is not tried" >&2
fi

# Its dependencies are the build's own, so no download is needed.
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "$package" >/dev/null
# udev reads the installed rule without a complaint: it names every line
# it cannot read. A device that has no node and is no network interface
# serves, so that the simulation changes nothing.
rules=/usr/lib/udev/rules.d/70-tovrate-scrolllock.rules
if udevadm verify --help >/dev/null 2>&1; then
  udevadm verify "$rules" || fail "udevadm verify $rules"
else
  for device in /sys/devices/system/cpu/cpu0 /sys/class/net/lo; do
    [ -e "$device" ] || continue
    read_rules=$(udevadm test --action=add "$device" 2>&1 || true)
    grep -qxF "Reading rules file: $rules" <<<"$read_rules" || fail "udev did not read $rules"
    complaints=$(grep -F "$rules:" <<<"$read_rules" || true)
    [ -z "$complaints" ] || fail "udev on the rule: $complaints"
    break
  done
fi

for program in tovrate-calc tovrate; do
  check_version "/usr/bin/$program" "$version"
done

DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 tovrate >/dev/null
installed=no
[ ! -e /usr/bin/tovrate-calc ] || fail "/usr/bin/tovrate-calc is still there after the removal"

[ "$failures" -eq 0 ]
