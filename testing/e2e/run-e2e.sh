#!/usr/bin/env bash
# Runs one end-to-end script against a real program: a private X server, a
# private session bus and the accessibility bus, torn down afterwards.
#   run-e2e.sh SCRIPT.py PROGRAM [ARGS...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  dbus-run-session -- "$here/inside-session.sh" "$@"
