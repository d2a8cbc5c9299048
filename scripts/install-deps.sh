#!/usr/bin/env bash
# Installs the Debian packages that building, testing and packaging drivecalc
# need. Does nothing when all of them are present. Uses sudo when not root.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libfast-float-dev libfmt-dev emscripten
  clang libclang-rt-14-dev clang-format clang-tidy cppcheck
  xvfb xauth x11-utils xdotool libx11-dev libxcb1-dev imagemagick librsvg2-bin fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev file binutils groff-base gzip poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update </dev/null
$sudo apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
