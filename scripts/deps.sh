#!/usr/bin/env bash
# Installs the Debian 12 packages the suite needs to build, run and test,
# only those that are missing.
#   deps.sh            build and test
#   deps.sh --viewers  also the applications that open the trainers'
#                      documents: a word processor for the report templates
#                      and a browser for the help
set -euo pipefail

packages=(
  # toolchain and libraries
  build-essential cmake ninja-build ccache pkg-config git
  # the test and dev builds: clang compiles the sanitized tests in about half
  # GCC's time, with its sanitizer runtime, and lld links them
  clang libclang-rt-dev lld
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev
  libx11-dev libxcb1-dev
  # fonts metric-compatible with the window designs
  fonts-liberation
  # end-to-end tests: a real X server and the accessibility bus
  xvfb xauth x11-utils dbus dbus-x11 at-spi2-core python3 python3-pyatspi imagemagick
  # the journal's end-to-end test reads what "Копировать" put on the clipboard
  xclip
  # opening documents with the desktop's associated application
  xdg-utils
  # the Debian packages and their checks (the version is counted in git)
  dpkg-dev file lintian desktop-file-utils appstream
  # the answer key's tests read its PDF back as text
  poppler-utils
)

if [ "${1:-}" = "--viewers" ]; then
  packages+=(libreoffice-writer firefox-esr)
fi

# One query for all: when everything is installed this costs a fraction of
# a second and never touches the network.
missing=()
declare -A installed=()
while read -r name status; do
  [ "$status" = "installed" ] && installed["${name%%:*}"]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
