#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command as a new user of Debian 13 ("trixie") would: in a fresh
# minimal Debian 13 root made with debootstrap, on a fresh clone of this repository's
# current commit. It needs root (debootstrap, chroot, mounts). The mirror is the one this
# machine's apt sources name. Whatever happens, the mounts are undone and the root removed.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "check-trixie: run me as root (debootstrap and chroot need it)" >&2; exit 1; }

# The first http(s) mirror of this machine's apt sources (deb822 URIs: lines, else the
# one-line form), without the security archive.
mirror() {
    {
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs:[[:space:]]*//p' | tr ' ' '\n'
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p'
    } | grep -E '^https?://' | grep -v -- '-security' | head -n 1
}
url=$(mirror)
[ -n "$url" ] || { echo "check-trixie: no http mirror in this machine's apt sources" >&2; exit 1; }

if ! command -v debootstrap >/dev/null 2>&1; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends --no-remove debootstrap
fi

root=$(mktemp -d /var/tmp/parvix-trixie.XXXXXX)
mounted=""
# Downloaded packages are kept between runs (each root is made afresh from them; apt and
# debootstrap check every package against the release's signed lists).
cache=/var/cache/parvix-trixie
mkdir -p "$cache/debootstrap" "$cache/apt"

# Undoes the mounts, innermost first (lazily where a process still holds one), then removes
# the root, but only once nothing is mounted below it any more.
cleanup() {
    status=$?
    trap - EXIT INT TERM
    for point in $mounted; do
        umount "$root/$point" 2>/dev/null || umount -l "$root/$point" 2>/dev/null || true
    done
    if grep -q " $root/" /proc/mounts; then
        echo "check-trixie: something is still mounted below $root; it is left in place" >&2
    else
        rm -rf "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Mounts and records a mount point, so that cleanup undoes it (the list holds the last first).
mount_in_root() {
    point=$1
    shift
    mount "$@" "$root/$point"
    mounted="$point $mounted"
}

started=$(date +%s)
echo "check-trixie: making a Debian 13 root in $root from $url"
debootstrap --variant=minbase --cache-dir="$cache/debootstrap" trixie "$root" "$url" >"$root.debootstrap.log" 2>&1 || {
    tail -n 20 "$root.debootstrap.log" >&2
    rm -f "$root.debootstrap.log"
    exit 1
}
rm -f "$root.debootstrap.log"
# apt inside the root uses the mirror as debootstrap wrote it, and this machine's resolver.
cp /etc/resolv.conf "$root/etc/resolv.conf"

echo "check-trixie: cloning $(git -C "$top" rev-parse --short HEAD) into the root"
git clone --quiet --no-hardlinks "$top" "$root/root/parvix"
git -C "$root/root/parvix" checkout --quiet "$(git -C "$top" rev-parse HEAD)"

# What the build and the tests use of a running system: processes, devices with shared
# memory and terminals (Xvfb and the tests' child processes need them), and /sys.
mount_in_root proc -t proc proc
mount_in_root sys --bind /sys
mount_in_root dev --bind /dev
mount_in_root dev/pts --bind /dev/pts
mount_in_root dev/shm -t tmpfs -o mode=1777 shm
mount_in_root var/cache/apt/archives --bind "$cache/apt"
chmod 1777 "$root/tmp"

echo "check-trixie: running ./scripts/test.sh in the root"
chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root LANG=C.UTF-8 \
    CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-6}" CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-4}" \
    /bin/sh -c 'cd /root/parvix && ./scripts/test.sh' </dev/null
echo "check-trixie: passed on Debian 13 in $(( $(date +%s) - started )) s"
