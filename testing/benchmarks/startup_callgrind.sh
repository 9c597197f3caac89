#!/usr/bin/env bash
# Instructions a program runs from its start until it has gone idle after its
# first window, counted by callgrind, beside the bare Qt window of
# startup_bench. Instruction counts hardly vary between runs, unlike times on
# a shared machine. Not a test: it prints figures.
#
#   startup_callgrind.sh [BUILD_DIR] [PROGRAM ...]   (default build/release, all four)
#
# Counters are dumped every second; the program is idle once a second has
# added fewer than a million instructions. Offscreen platform, so no display
# server is needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/release}"
shift || true
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=(Velgor Kestrum Parvel Tobrel)
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

count() { # name command...
  local name="$1"; shift
  local out="$work/$name"
  mkdir -p "$out"
  valgrind --tool=callgrind --dump-instr=no --callgrind-out-file="$out/cg" "$@" >/dev/null 2>&1 &
  local pid=$! total=0 idle=0
  while [[ $idle -lt 2 ]]; do
    sleep 1
    kill -0 "$pid" 2>/dev/null || break
    callgrind_control -d "$pid" >/dev/null 2>&1 || continue
    local sum
    # Each dump holds what ran since the one before.
    sum=$(awk 'FNR == 1 {seen = 0} /^(summary|totals):/ && !seen {s += $2; seen = 1} END {print s + 0}' "$out"/cg*)
    if awk -v a="$sum" -v b="$total" 'BEGIN {exit !(a > 10000000 && a - b < 1000000)}'; then idle=$((idle + 1)); else idle=0; fi
    total=$sum
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$total"
}

bare=$(count bare "$build/bin/startup_bench" --bare-window)
printf '%-16s %8.1f M instructions\n' "bare Qt window" "$(awk -v n="$bare" 'BEGIN {print n / 1e6}')"
for program in "${programs[@]}"; do
  n=$(count "$program" "$build/bin/$program")
  printf '%-16s %8.1f M instructions  %5.2f x\n' "$program" "$(awk -v n="$n" 'BEGIN {print n / 1e6}')" \
    "$(awk -v n="$n" -v b="$bare" 'BEGIN {print n / b}')"
done
