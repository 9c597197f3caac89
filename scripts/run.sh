#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts the launcher in the
# ready-to-run folder (the launcher starts the trainers by relative path).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/deps.sh --viewers
cmake --preset release
cmake --build --preset release -j"$(nproc)"
cd build/release/suite
exec ./Velgor
