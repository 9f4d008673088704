#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# led_rule_scripts.sh CONTROL_DIR RULE_FILE
# Run in a mount namespace of its own (unshare -m) as root: puts a LED class
# of two keyboard LEDs on a tmpfs over /sys, applies the rule's RUN commands
# to the Scroll Lock LED as udev would (with %S and %p expanded), and runs
# the package's postinst and postrm on it: the rule grants plugdev write on
# exactly the brightness and the trigger, the postinst bears a system
# without udev, and the removal gives the LED back to root unless the
# administrator's own rule of the same name is there.
set -euo pipefail
control=$1 rule=$2

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mount -t tmpfs tovrate-test-sys /sys
mkdir -p /sys/class/leds
input=/devices/platform/i8042/serio0/input/input3
for name in scrolllock capslock; do
  led=/sys$input/input3::$name
  mkdir -p "$led"
  echo 0 >"$led/brightness"
  echo 1 >"$led/max_brightness"
  echo "none kbd-$name [input3-$name]" >"$led/trigger"
  ln -s "../../$input/input3::$name" "/sys/class/leds/input3::$name"
done
scroll=/sys$input/input3::scrolllock
caps=/sys$input/input3::capslock

state() {
  stat -c '%G %A' "$1"
}

# udev's expansion for this device: %S the sysfs mount, %p its path there.
mapfile -t commands < <(grep -v '^#' "$rule" | grep -o 'RUN+="[^"]*"' | sed 's/^RUN+="//; s/"$//')
[ "${#commands[@]}" -gt 0 ] || fail "the rule runs nothing"
for command in "${commands[@]}"; do
  command=${command//%S/\/sys}
  command=${command//%p/$input\/input3::scrolllock}
  # shellcheck disable=SC2086  # udev splits RUN at blanks too
  $command || fail "the rule's '$command' failed"
done
for attribute in brightness trigger; do
  [ "$(state "$scroll/$attribute")" = "plugdev -rw-rw-r--" ] ||
    fail "after the rule, $attribute is $(state "$scroll/$attribute")"
  [ "$(state "$caps/$attribute")" = "root -rw-r--r--" ] ||
    fail "the rule touched the Caps Lock LED's $attribute"
done
[ "$(state "$scroll/max_brightness")" = "root -rw-r--r--" ] ||
  fail "the rule grants max_brightness: $(state "$scroll/max_brightness")"

# No udev runs here: the postinst has nothing to apply and must not fail.
sh -e "$control/postinst" configure || fail "the postinst failed without udev"

# An administrator's rule of the same name keeps its grant. The folder is
# udev's; without udev installed there is none to hold such a rule.
if [ -d /etc/udev/rules.d ]; then
  etc_rules=$(mktemp -d)
  mount --bind "$etc_rules" /etc/udev/rules.d
  cp "$rule" /etc/udev/rules.d/70-tovrate-scrolllock.rules
  sh -e "$control/postrm" remove || fail "the postrm failed beside the administrator's rule"
  [ "$(state "$scroll/brightness")" = "plugdev -rw-rw-r--" ] ||
    fail "the postrm took back what the administrator's rule grants"
  rm /etc/udev/rules.d/70-tovrate-scrolllock.rules
  umount /etc/udev/rules.d
  rmdir "$etc_rules"
else
  echo "no /etc/udev/rules.d: the administrator's rule is not tried" >&2
fi

for step in remove purge; do
  sh -e "$control/postrm" "$step" || fail "postrm $step failed"
  for attribute in brightness trigger; do
    [ "$(state "$scroll/$attribute")" = "root -rw-r--r--" ] ||
      fail "after postrm $step, $attribute is $(state "$scroll/$attribute")"
  done
done
[ "$(cat "$scroll/trigger")" = "none kbd-scrolllock [input3-scrolllock]" ] ||
  fail "the postrm changed the trigger itself"

[ "$failures" -eq 0 ]
