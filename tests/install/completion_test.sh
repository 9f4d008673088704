#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# completion_test.sh COMPLETION_FILE TOVRATE_CALC
# Drives tovrate-calc's bash completion as bash does on a Tab: in a shell
# with bash-completion loaded, each command line is split into COMP_WORDS
# as readline splits it, and the function that `complete -p` names runs
# and leaves its offers in COMPREPLY. Every option of --help is offered
# once, values come where there is a fixed set or a file, nothing where
# the user types the value. Exits 77 (skipped) without bash-completion.
set -euo pipefail
completion=$1 calc=$2

loader=/usr/share/bash-completion/bash_completion
if [ ! -f "$loader" ]; then
  echo "bash-completion is not installed (Debian package bash-completion)" >&2
  exit 77
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/music" "$folder/two words"
touch "$folder/film.vob" "$folder/music/track.ac3" "$folder/sound.mp3" "$folder/two words/x.wav"
cd "$folder"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# offers LINE: what a Tab at the end of LINE offers, one a line, sorted.
offers() {
  LC_ALL=C.UTF-8 bash --norc --noprofile -c '
    source "$1" && source "$2" || exit 1
    COMP_LINE=$3
    COMP_POINT=${#COMP_LINE}
    # readline: blanks part the words, and "=" (in COMP_WORDBREAKS) is a
    # word of its own; a blank at the end starts an empty one.
    COMP_WORDS=()
    read -r -a parts <<<"$COMP_LINE"
    for part in "${parts[@]}"; do
      while [[ $part == *=* ]]; do
        [ -n "${part%%=*}" ] && COMP_WORDS+=("${part%%=*}")
        COMP_WORDS+=("=")
        part=${part#*=}
      done
      [ -n "$part" ] && COMP_WORDS+=("$part")
    done
    [[ $COMP_LINE == *" " || $COMP_LINE == *"=" ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    handler=$(complete -p tovrate-calc | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
    [ -n "$handler" ] || exit 1
    "$handler" tovrate-calc "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    printf "%s\n" "${COMPREPLY[@]}"' bash "$loader" "$completion" "$1" | sed '/^$/d' | LC_ALL=C sort
}

# expect LINE OFFERS...: a Tab at the end of LINE offers exactly OFFERS.
expect() {
  local line=$1
  shift
  local wanted got
  wanted=$(printf '%s\n' "$@" | sed '/^$/d' | LC_ALL=C sort)
  got=$(offers "$line") || {
    fail "the completion did not load for '$line'"
    return
  }
  [ "$got" = "$wanted" ] || fail "'$line' offers [$(tr '\n' ' ' <<<"$got")], not [$(tr '\n' ' ' <<<"$wanted")]"
}

# Every option that --help lists, each once: no prose, no "--size=" beside
# "--size", no short names.
# The option lines of --help begin with "  -x, --name" or "      --name".
listed=$("$calc" --help | grep -oE -- '^  (-[a-zA-Z], |    )--[a-z][a-z-]*' |
  grep -oE -- '--[a-z-]+' | LC_ALL=C sort)
[ -n "$listed" ] || fail "tovrate-calc --help lists no options"
all=$(offers "tovrate-calc ")
[ "$all" = "$listed" ] || fail "the options offered differ from --help's:
$(diff <(echo "$listed") <(echo "$all") || true)"
[ "$(offers "tovrate-calc --")" = "$listed" ] || fail "'--' does not offer every option"

# The names offered for a value are those the program takes: the ones its
# refusal of an unknown name lists, "(a, b, c)".
for option in --media --container --muxer --audio-codec; do
  taken=$({ "$calc" "$option" '?' 2>&1 >/dev/null || true; } |
    sed -n "s/^error: $option: unknown .* '?' (\(.*\))\$/\1/p" | sed 's/, /\n/g' | LC_ALL=C sort)
  offered=$(offers "tovrate-calc $option ")
  [ -n "$taken" ] || fail "tovrate-calc $option '?' lists no names"
  [ "$offered" = "$taken" ] || fail "'$option' offers [$(tr '\n' ' ' <<<"$offered")], not the names tovrate-calc takes [$(tr '\n' ' ' <<<"$taken")]"
done

no_file="Нет файла"
# A line, "|", and what a Tab at its end offers, parted by ";", as the
# completion gives it (quoted for the shell). A folder is offered by its
# name: bash adds the "/" as it inserts it.
while IFS='|' read -r line offered; do
  IFS=';' read -r -a offered <<<"$offered"
  expect "$line" "${offered[@]}"
done <<'CASES'
tovrate-calc --le|--length
tovrate-calc --audio-|--audio-bitrate;--audio-size;--audio-file;--audio-codec
tovrate-calc --json --j|
tovrate-calc --size 700 --si|
tovrate-calc -s700 --si|
tovrate-calc --size=700 --si|
tovrate-calc --length |
tovrate-calc --container m|mkv;mp4
tovrate-calc --media=dvd+|dvd+r;dvd+r-dl
tovrate-calc --source f|film.vob
tovrate-calc -l |
tovrate-calc --size=|
tovrate-calc --audio-bitrate |
tovrate-calc --decimal-separator |
tovrate-calc --audio-file |film.vob;music;sound.mp3;two words
tovrate-calc --audio-file s|sound.mp3
tovrate-calc -f mu|music
tovrate-calc --audio-file=f|film.vob
tovrate-calc --audio-file music/|music/track.ac3
tovrate-calc --json=|
tovrate-calc -- |
tovrate-calc -- --le|
tovrate-calc --audio-size |Нет\ файла
tovrate-calc -a Н|Нет\ файла
tovrate-calc --audio-size=|Нет\ файла
tovrate-calc --audio-size 9|
CASES
# The offer, typed as offered, is the value itself.
offer=$(offers "tovrate-calc --audio-size ")
[ "$(eval "printf %s $offer")" = "$no_file" ] || fail "the no-file offer '$offer' is not '$no_file'"

[ "$failures" -eq 0 ]
