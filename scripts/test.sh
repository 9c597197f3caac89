#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer, UndefinedBehaviorSanitizer
# and warnings as errors, and runs every test (models, windows offscreen, and the
# real programs under Xvfb through the accessibility bus).
#   test.sh            the everyday loop: everything but the packages
#   test.sh --package  then also the Debian packages' test: two release builds
#                      compared byte for byte, lintian, installed and started
#                      (what CI runs; alone: ctest --preset package)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

package=0
case "${1:-}" in
  "") ;;
  --package) package=1 ;;
  *) echo "usage: $0 [--package]" >&2; exit 2 ;;
esac

scripts/deps.sh
# A build folder configured with another generator or compiler than the
# preset's (Ninja and clang++, both chosen for speed) is configured afresh:
# CMake refuses another generator and keeps the compiler a folder was first
# configured with.
fresh=()
cache=build/test/CMakeCache.txt
if [ -f "$cache" ]; then
  compiler="$(sed -n 's/^ *"CXX": *"\([^"]*\)".*/\1/p' CMakePresets.json | head -n1)"
  cached_compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")"
  if ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache" ||
     [ "$(basename "$cached_compiler")" != "$(basename "$compiler")" ]; then
    fresh=(--fresh)
  fi
fi
cmake --preset test "${fresh[@]}"
cmake --build --preset test -j"$(nproc)"
# The end-to-end tests spend most of their time waiting for the programs
# under test and the accessibility bus, so twice as many tests as cores run
# at once.
ctest --preset test -j"$((2 * $(nproc)))"
if ((package)); then
  ctest --preset package
fi
