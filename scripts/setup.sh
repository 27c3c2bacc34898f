#!/bin/sh
# Installs the Debian packages Parvix needs (only those missing), then configures and builds
# it in build/, which stages the run folder build/run (parvix, bin/g++.exe, the material
# folders). Sourced by start.sh and test.sh. Xvfb and openbox serve the test that checks window
# sizes under a real window manager.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)

packages="cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev libgl-dev \
qt6-translations-l10n fonts-arphic-uming fonts-wqy-microhei xterm luit galculator xvfb openbox"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
if [ -n "$missing" ]; then
    as_root=""
    [ "$(id -u)" -eq 0 ] || as_root="sudo"
    $as_root apt-get update
    DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y --no-install-recommends $missing
fi

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build"
