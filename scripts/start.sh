#!/bin/sh
# Sets up and builds Parvix, then starts the workbench from its run folder.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
exec "$top/build/run/parvix"
