#!/bin/sh
# Sets up and builds Parvix, then runs every test. No display is needed: the tests use Qt's
# offscreen platform, and the one that checks window sizes under a window manager starts its
# own Xvfb display with openbox.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure
