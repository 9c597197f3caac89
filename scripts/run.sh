#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts the launcher in the
# ready-to-run folder (the launcher starts the trainers by relative path).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LAB_RUN_BUILD:-$root/build/release}"

"$root/scripts/deps.sh" --viewers
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLAB_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target suite
cd "$build/suite"
exec ./Velgor
