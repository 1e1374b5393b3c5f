#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
# Uses sudo when not run as root.
set -eu

PACKAGES="
build-essential
cmake
ninja-build
pkg-config
libgtest-dev
libgmock-dev
libbenchmark-dev
libpugixml-dev
libplist-dev
libsdl2-dev
libsdl2-image-dev
libsdl2-ttf-dev
libpng-dev
libsdl2-mixer-dev
fonts-dejavu-core
clang
libclang-rt-14-dev
libcurl4-openssl-dev
nlohmann-json3-dev
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
