#!/usr/bin/env bash
# Saves the screenshots of every program into FOLDER/<program>/ on the
# offscreen platform: shoot.sh FOLDER [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:?usage: shoot.sh FOLDER [BUILD_DIR]}"
build="${2:-$root/build/test}"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS=detect_leaks=0
status=0
for program in kestrum parvel tobrel velgor; do
  tool="$build/bin/${program}_shots"
  if [[ ! -x "$tool" ]]; then
    echo "missing $tool (cmake --build $build --target screens)" >&2
    status=1
    continue
  fi
  mkdir -p "$out/$program"
  "$tool" "$out/$program" || status=1
  # The trainers again on screens of the sizes students have, their journal
  # and check placed beside them by the programs' own placement.
  if [[ $program == kestrum || $program == parvel ]]; then
    for size in 1024x768 1280x1024 1920x1080; do
      config="$(mktemp)"
      printf '{"screens": [{"name": "%s", "x": 0, "y": 0, "width": %d, "height": %d, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n' \
        "$size" "${size%x*}" "${size#*x}" >"$config"
      QT_QPA_PLATFORM="offscreen:configfile=$config" "$tool" "$out/$program" "$size" || status=1
      rm -f "$config"
    done
  fi
done
exit $status
