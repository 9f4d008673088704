#!/usr/bin/env bash
# Builds the Windows keyboard-LED backend, the calculation core with the
# command-line calculator, and the program file's resources with the mingw-w64
# cross compiler and, when Wine is installed, runs the LED check program and
# the calculator under Wine, on a private Xvfb when there is one (so that the
# LED check gets the keyboard).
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
