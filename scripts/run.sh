#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts the launcher in the
# ready-to-run folder (the launcher starts the trainers by relative path).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/deps.sh --viewers
# A build folder configured before the presets named Ninja is configured
# afresh instead of refused for its other generator.
fresh=()
if [ -f build/release/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/release/CMakeCache.txt; then
  fresh=(--fresh)
fi
cmake --preset release "${fresh[@]}"
cmake --build --preset release -j"$(nproc)"
cd build/release/suite
exec ./Velgor
