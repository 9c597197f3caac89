#!/usr/bin/env bash
# Formats the C++ files tracked by git with clang-format and the project's
# .clang-format.
#   format.sh                   format them in place
#   format.sh --check           change nothing; list the files that would
#                               change and exit 1 if there are any
#   format.sh [--check] FILE…   the same for the given files only
# clang-format is Debian's "clang-format" package (14 in Debian 12).
#
# One thing the style file cannot say: with no column limit clang-format
# (14, and 15 still) puts each name of an enum written "enum E { A, B };" on a
# line of its own, whatever AllowShortEnumsOnASingleLine says. So an enum
# whose names start on the line of its brace is left as it is written
# (one line or a few); every other line is formatted. An enum laid out one
# name a line ("enum E {" alone on its line) is formatted as usual.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
case "${1:-}" in
  -*) echo "usage: $0 [--check] [file…]" >&2; exit 2 ;;
esac

tool="$(command -v clang-format || command -v clang-format-14 || true)"
if [ -z "$tool" ]; then
  echo "clang-format is not installed (apt-get install clang-format)" >&2
  exit 1
fi

if (($#)); then
  # Named files are taken from where the script is called.
  files=()
  for f in "$@"; do
    [ -f "$f" ] || { echo "$0: no file $f" >&2; exit 2; }
    files+=("$(realpath "$f")")
  done
  cd "$root"
else
  cd "$root"
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
fi

# Line numbers of the enums whose names start on the line of their brace:
# "enum … { A, B };", on one line or a few.
packed_enums() {
  awk '
    !inside && /^[[:space:]]*enum[[:space:]][^;{]*\{[[:space:]]*[^[:space:]\/}]/ { inside = 1 }
    inside { print NR; if ($0 ~ /\}[^{};]*;/) inside = 0 }
  ' "$1"
}

# Writes the formatted text of file $1 to stdout.
formatted() {
  local f="$1" total from=1 line
  local -a ranges=()
  total=$(awk 'END { print NR }' "$f")
  while read -r line; do
    if ((line > from)); then ranges+=("--lines=$from:$((line - 1))"); fi
    from=$((line + 1))
  done < <(packed_enums "$f")
  if ((from == 1)); then
    "$tool" --style=file "$f"
    return
  fi
  if ((from <= total)); then ranges+=("--lines=$from:$total"); fi
  if ((${#ranges[@]} == 0)); then
    cat "$f"
    return
  fi
  "$tool" --style=file "${ranges[@]}" "$f"
}

status=0
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
for f in "${files[@]}"; do
  formatted "$f" >"$tmp"
  if cmp -s "$tmp" "$f"; then
    continue
  fi
  if ((check)); then
    echo "$f"
    status=1
  else
    # Rewrite in place (keeps the file's mode and links), only when changed.
    cat "$tmp" >"$f"
  fi
done
exit "$status"
