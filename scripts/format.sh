#!/usr/bin/env bash
# Formats the C++ files tracked by git in place with clang-format and the
# project's .clang-format.
#   format.sh            format them
#   format.sh --check    change nothing; list the files that would change
#                        and exit 1 if there are any
# clang-format is Debian's "clang-format" package.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

tool="$(command -v clang-format || command -v clang-format-14 || true)"
if [ -z "$tool" ]; then
  echo "clang-format is not installed (apt-get install clang-format)" >&2
  exit 1
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if ((check)); then
  changed=0
  for f in "${files[@]}"; do
    if ! "$tool" --style=file "$f" | cmp -s - "$f"; then
      echo "$f"
      changed=1
    fi
  done
  exit "$changed"
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 20 "$tool" --style=file -i
