#!/usr/bin/env bash
# Installs the Debian packages that building, testing and packaging drivecalc
# need, and the browser tests' npm packages (tests/web). Does nothing when all
# of them are present. Uses sudo when not root.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libfast-float-dev libfmt-dev emscripten
  clang libclang-rt-14-dev clang-format clang-tidy cppcheck
  xvfb xauth x11-utils xdotool libx11-dev libxcb1-dev imagemagick librsvg2-bin fonts-dejavu-core fonts-dejavu-extra
  desktop-file-utils appstream dpkg-dev file binutils groff-base gzip poppler-utils
  chromium python3
  firefox-esr webkit2gtk-driver
)
# node and npm: Debian's, unless the machine already has a node with npm.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update </dev/null
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi

# The browser tests drive Debian's chromium through playwright-core, its
# firefox-esr through puppeteer-core and its WebKitGTK (WebKitWebDriver and
# MiniBrowser) through selenium-webdriver; none of them downloads a browser
# or a driver of its own. The site's build bundles jpeg-js from the same
# folder. Installed again only when the lock file has changed since.
web_tests="$(dirname "$0")/../tests/web"
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
   [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund </dev/null)
fi
