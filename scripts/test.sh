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
# A build folder configured before the presets named Ninja is configured
# afresh instead of refused for its other generator.
fresh=()
if [ -f build/test/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/test/CMakeCache.txt; then
  fresh=(--fresh)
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
