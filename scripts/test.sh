#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer, UndefinedBehaviorSanitizer
# and warnings as errors, and runs every test (models, windows offscreen, and the
# real programs under Xvfb through the accessibility bus).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LAB_TEST_BUILD:-$root/build/test}"

"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLAB_SANITIZE=ON -DLAB_WERROR=ON -DLAB_TESTS=ON
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
