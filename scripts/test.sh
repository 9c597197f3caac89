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
cmake --preset test
cmake --build --preset test -j"$(nproc)"
ctest --preset test -j"$(nproc)"
if ((package)); then
  ctest --preset package
fi
