#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# install_test.sh BUILD_DIR ICON_FOLDER VERSION APPLICATION_ID
# Installs the build into a fresh prefix and checks what a desktop and a
# user find there: every file in its place, the desktop entry and the
# AppStream metadata valid, the film types the entry opens read by the
# film reader, the entry's icon in every size the artwork has and as a
# scalable picture that draws the same at those sizes,
# both programs answering --version, the man pages clean, and the bash
# completion offering tovrate-calc's options.
set -euo pipefail
build=$1 icons=$2 version=$3 id=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=install_checks.sh
source "$here/install_checks.sh"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
while read -r file; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done < <(installed_files "$id")
for program in tovrate tovrate-calc; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program cannot be run"
done

# Valid without a hint either: a hint is how desktop-file-validate says
# that the entry may show twice in the menu, under two main categories.
said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
said=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
  fail "appstreamcli validate $metainfo: $said"
! grep -qE '^[EWIP]: ' <<<"$said" || fail "appstreamcli validate --pedantic: $said"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -qx "Exec=tovrate %f" "$entry" || fail "the entry does not start tovrate with the film"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
  fail "the metainfo states no project licence"

# The entry names one icon; the artwork's every size of it is installed.
mapfile -t named < <(sed -n 's/^Icon=//p' "$entry")
[ "${#named[@]}" -eq 1 ] || fail "the entry names ${#named[@]} icons, not one"
for icon in "${named[@]}"; do
  [ "$icon" = "$id" ] || fail "the entry's icon is $icon, not the application id"
  for picture in "$icons"/icon-*.png; do
    size=$(basename "$picture" .png)
    size=${size#icon-}
    installed=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    cmp -s "$picture" "$installed" || fail "$installed is not the artwork's $size px icon"
  done

  # The scalable icon: the artwork's SVG, which librsvg (as the desktop's
  # icon loaders use it) draws at every size of the PNGs; at 48 px it is the
  # 48 px PNG's picture, within a pixel's shift of its edges (a blank
  # picture is 90 away, a plain dark case 32, the SVG about 11).
  scalable=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
  cmp -s "$icons/icon.svg" "$scalable" || fail "$scalable is not the artwork's scalable icon"
  said=$(xmllint --noout "$scalable" 2>&1) || fail "xmllint $scalable: $said"
  [ "$(xmllint --xpath 'local-name(/*)' "$scalable" 2>/dev/null)" = svg ] ||
    fail "$scalable is no SVG picture"
  for picture in "$icons"/icon-*.png; do
    size=$(basename "$picture" .png)
    size=${size#icon-}
    rendered=$prefix/rendered-$size.png
    said=$(rsvg-convert --width "$size" --height "$size" --output "$rendered" "$scalable" 2>&1) ||
      fail "rsvg-convert cannot draw $scalable at $size px: $said"
    difference=$(python3 "$here/picture_difference.py" "$rendered" "$picture" 4) ||
      fail "$scalable drawn at $size px is no $size px picture"
    if [ "$size" = 48 ] && ! awk -v d="$difference" 'BEGIN { exit !(d < 20) }'; then
      fail "$scalable drawn at 48 px is $difference away from the 48 px icon"
    fi
  done
done

# Every type the entry opens is shared-mime-info's own, and its films are
# what the installed film reader reads: a short film of each, which ffmpeg
# writes under a file name of the type, tells tovrate-calc its length.
declare -A samples=( # type: the file name's extension, then ffmpeg's output options
  [video/x-msvideo]=avi [video/x-matroska]=mkv [video/webm]=webm [video/mp4]=mp4
  [video/quicktime]=mov [video/3gpp]=3gp [video/3gpp2]=3g2 [video/mpeg]=mpg [video/mp2t]=ts
  [video/ogg]=ogv [video/x-theora+ogg]=ogg ["video/x-ogm+ogg"]="ogm -f ogg" [video/x-ms-wmv]=wmv
  [video/x-flv]=flv [video/dv]="dv -s 720x576"
)
mapfile -t types < <(sed -n 's/^MimeType=//p' "$entry" | tr ';' '\n' | sed '/^$/d')
[ "${#types[@]}" -gt 0 ] || fail "the entry opens no types"
mkdir "$prefix/films"
for type in "${types[@]}"; do
  read -r extension options <<<"${samples[$type]:-}"
  [ -n "$extension" ] || {
    fail "no sample film of $type: add one to the test"
    continue
  }
  grep -qF "<glob pattern=\"*.$extension\"" "/usr/share/mime/$type.xml" 2>/dev/null ||
    fail "$type is not a type of *.$extension files here"
  film=$prefix/films/film.$extension
  # shellcheck disable=SC2086  # the options are words
  ffmpeg -nostdin -hide_banner -loglevel error -f lavfi -i color=s=176x144:r=25:d=0.4 \
    -pix_fmt yuv420p $options "$film" || fail "ffmpeg cannot write $type"
  said=$("$prefix/bin/tovrate-calc" --source "$film" --media cd80 2>&1) ||
    fail "the film reader does not read $type: $said"
  grep -qE '^length: +0\.[0-9]+ s$' <<<"$said" || fail "$type tells no length: $said"
done

for program in tovrate tovrate-calc; do
  check_version "$prefix/bin/$program" "$version"
done
usage=$("$prefix/bin/tovrate" --help) || fail "tovrate --help failed"
grep -q "TOVRATE_SHOW" <<<"$usage" || fail "tovrate --help does not name TOVRATE_SHOW"
grep -q "| FILM]" <<<"$usage" || fail "tovrate --help does not name FILM"

# The man pages, whole in every locale: no troff warnings, every option of
# tovrate-calc, and its Cyrillic no-file value shown where the locale has
# the letters and, everywhere, written out so that bash gives it exactly.
locales=$prefix/locales
mkdir "$locales"
localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" ||
  fail "cannot make the ru_RU.UTF-8 locale"
no_file="Нет файла"
options=$("$prefix/bin/tovrate-calc" --help | grep -oE -- '^  (-[a-zA-Z], |    )--[a-z][a-z-]*' |
  grep -oE -- '--[a-z-]+')
for locale in C C.UTF-8 ru_RU.UTF-8; do
  for page in tovrate tovrate-calc; do
    shown=$(LOCPATH=$locales LC_ALL=$locale MANWIDTH=80 man --warnings=all -l \
      "$prefix/share/man/man1/$page.1.gz" 2>"$prefix/man-warnings") ||
      fail "man $page under $locale failed"
    [ ! -s "$prefix/man-warnings" ] || fail "man $page under $locale: $(cat "$prefix/man-warnings")"
    [ "$page" = tovrate-calc ] || continue
    while read -r option; do
      grep -qF -- "$option" <<<"$shown" || fail "the tovrate-calc page under $locale lacks $option"
    done <<<"$options"
    if [ "$locale" = C ]; then
      ! grep -qP '[^\x00-\x7f]' <<<"$shown" || fail "the page under C is not ASCII"
    else
      grep -qF "\"$no_file\" stands for no file" <<<"$shown" ||
        fail "the tovrate-calc page under $locale does not show \"$no_file\""
    fi
    written=$(grep -oE "^ +\\$'[^']+'$" <<<"$shown" | sed 's/^ *//') ||
      fail "the tovrate-calc page under $locale does not write the no-file value for bash"
    # shellcheck disable=SC2016  # the page's own bash word, evaluated there
    [ "$(bash -c 'eval "printf %s $1"' bash "$written")" = "$no_file" ] ||
      fail "under $locale, the page writes the no-file value as $written"
  done
done

# The installed completion, as its own test drives the source's.
status=0
bash "$here/completion_test.sh" "$prefix/share/bash-completion/completions/tovrate-calc" \
  "$prefix/bin/tovrate-calc" || status=$?
case $status in
  0) ;;
  77) echo "bash-completion is not installed: the completion is not tried" >&2 ;;
  *) fail "the installed completion" ;;
esac

[ "$failures" -eq 0 ]
