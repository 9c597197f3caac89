#!/usr/bin/env bash
# Runs one end-to-end script against a real program: a private X server, a
# private session bus and the accessibility bus, torn down afterwards.
#   run-e2e.sh SCRIPT.py PROGRAM [ARGS...]
# E2E_SCREEN (WIDTHxHEIGHT, 1280x1024 unless given) is the screen's size.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
screen="${E2E_SCREEN:-1280x1024}"
if [[ ! "$screen" =~ ^[0-9]{3,4}x[0-9]{3,4}$ ]]; then
  echo "E2E_SCREEN must read WIDTHxHEIGHT, not '$screen'" >&2
  exit 2
fi

# Xvfb picks a free display itself and tells which (-displayfd), so several
# tests can run at once without racing for a display number. -noreset: by
# default Xvfb resets when its first client (the accessibility bus) leaves,
# and a program connecting at that moment is refused.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not report its display in time" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"

dbus-run-session -- "$here/inside-session.sh" "$@"
