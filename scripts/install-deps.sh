#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ccache git python3
  libcurl4-openssl-dev nettle-dev nlohmann-json3-dev libsqlite3-dev
  libminizip-dev zlib1g-dev libicu-dev libxml2-dev libcpp-httplib-dev libssl-dev openssl
  libcairo2-dev libpango1.0-dev liblitehtml-dev libjpeg-dev libpng-dev fonts-noto-cjk libsdl2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
