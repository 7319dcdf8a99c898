#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev lld
  libxml2-dev zlib1g-dev libjpeg62-turbo-dev libtomcrypt-dev libtommath-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libepoxy-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth xdotool
  libcurl4-openssl-dev libgtk-3-dev
  libsndfile1-dev libmpg123-dev lame
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-numpy python3-pil python3-scipy imagemagick libmagickcore-6.q16-dev glslang-tools
  libsquish-dev libfcl-dev libbullet-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
