#!/bin/sh
# Installs what Parvix needs (only what is missing, and never by removing a package), then
# configures and builds it in build/, which stages the run folder build/run (parvix,
# bin/g++.exe, the material folders). Sourced by start.sh and test.sh.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/packages.sh"

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build"
