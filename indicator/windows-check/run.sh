#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Runs what a Windows check folder holds (see CMakeLists.txt beside this)
# under Wine: the LED check program, on a private Xvfb when there is one (so
# that it gets the keyboard), and the calculator. It builds nothing: the main
# build keeps the folder up to date.
#   run.sh BUILD_DIR
# Exit status: 0 passed (or not run, when Wine is missing), 1 failed.
set -euo pipefail
build=$1

wine=
for candidate in wine64 /usr/lib/wine/wine64 wine; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wine=$(command -v "$candidate")
    break
  fi
done
if [ -z "$wine" ]; then
  echo "built for Windows; not run: Wine is not installed (Debian package wine64)"
  exit 0
fi
wineserver=
for candidate in "$(dirname "$wine")/wineserver64" "$(dirname "$wine")/wineserver" wineserver; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wineserver=$(command -v "$candidate")
    break
  fi
done

# A prefix of our own, kept between runs (making one takes a while), and no
# offers to install Mono or Gecko.
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=
cleanup() {
  if [ -n "$wineserver" ]; then
    "$wineserver" -k 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$build/xvfb-display"
}
trap cleanup EXIT

unset DISPLAY WAYLAND_DISPLAY
if command -v Xvfb >/dev/null 2>&1; then
  # Xvfb writes its display number to the pipe once it accepts connections.
  rm -f "$build/xvfb-display"
  mkfifo "$build/xvfb-display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$build/xvfb-display" \
    >/dev/null 2>&1 &
  xvfb_pid=$!
  number=
  read -r -t 15 number <"$build/xvfb-display" || true
  if [ -n "$number" ]; then
    export DISPLAY=":$number"
  else
    echo "Xvfb did not start: running without a desktop"
  fi
fi

timeout 300 "$wine" "$build/windows_check.exe"

# The command-line calculator gives the window's figures on Windows too.
bitrate=$(timeout 120 "$wine" "$build/cli/tovrate-calc.exe" --length 2:15:30 --size 1400 \
  --audio-size 95.25 --decimal-separator . --bitrate-only | tr -d '\r')
if [ "$bitrate" != "1314" ]; then
  echo "tovrate-calc.exe printed '$bitrate', not 1314"
  exit 1
fi
echo "tovrate-calc.exe: $bitrate"

# A Cyrillic argument reaches it whole, and its Russian report and warning
# come out as UTF-8. Wine reads the arguments in the Unix locale's charset.
report=$(LC_ALL=C.UTF-8 timeout 120 "$wine" "$build/cli/tovrate-calc.exe" \
  --audio-size "Нет файла" --decimal-separator . 2>"$build/calc-stderr" | tr -d '\r')
warning=$(tr -d '\r' <"$build/calc-stderr")
expected_report="Длина видео (сек): 5400
Размер файла (Мб): 700
Размер аудио (Мб): 80
Размер видео (Мб): 620

БИТРЕЙТ  (кбит/с): 940"
expected_warning='warning: Файл аудио не выбран!
warning: Нажмите на кнопку "..." и выберите аудиофайл
warning: 
warning: Подставлен псевдо-файл размером 80 Мб!
warning: Требуется перерасчет!!!'
if [ "$report" != "$expected_report" ] || [ "$warning" != "$expected_warning" ]; then
  echo "tovrate-calc.exe --audio-size 'Нет файла' printed:"
  echo "$report"
  echo "and on stderr:"
  echo "$warning"
  exit 1
fi
echo "tovrate-calc.exe: the no-file report in Russian"
