#!/usr/bin/env bash
# Inside Xvfb and a fresh session bus: start the accessibility bus, then the script.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script="$1"
shift

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"
# Debian's interpreter: pyatspi is packaged for it, not for others on PATH.
/usr/bin/python3 "$script" "$@"
