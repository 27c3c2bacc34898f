#!/bin/sh
# Installs what Parvix needs to be built, tested and run, and only what is missing. It never
# removes a package: apt runs with --no-remove, so a conflict stops the set-up with a message
# instead of uninstalling something.
#
# The programs that the workbench starts are looked for on PATH rather than by the name of
# one package, since the package that ships a program differs between releases: Debian 12
# ships luit in x11-utils, and its separate luit package Breaks x11-utils.
set -eu

# Needed by package name: the tool chain, the libraries, the fonts and Qt's Chinese texts,
# and the tests' tools (Xvfb and openbox for the window-size test, the desktop-entry and
# AppStream validators, and what CPack needs to work out a Debian package's dependencies).
packages="cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev libgl-dev \
qt6-translations-l10n fonts-arphic-uming fonts-wqy-microhei xvfb openbox \
desktop-file-utils appstream dpkg-dev file"

# Started by the workbench, one line each: "programs that will do | packages that may ship
# one, tried in this order". Any one calculator will do.
programs="luit | x11-utils luit
xterm | xterm
gnome-calculator kcalc galculator xcalc | galculator"

as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"
updated=""

fail() {
    echo "setup: $*" >&2
    echo "setup: nothing was removed; install what is named above by hand, then run the set-up again." >&2
    exit 1
}

# Installs the packages given, without removing any; fails when apt would have to.
apt_install() {
    if [ -z "$updated" ]; then
        $as_root apt-get update
        updated=yes
    fi
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends --no-remove "$@"
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"
}

found() {
    for program in $1; do
        if command -v "$program" >/dev/null 2>&1; then
            return 0
        fi
    done
    return 1
}

missing=""
for package in $packages; do
    installed "$package" || missing="$missing $package"
done
if [ -n "$missing" ]; then
    # shellcheck disable=SC2086 # one word per package
    apt_install $missing || fail "apt cannot install these packages (it would have to remove another package, or cannot find them):$missing"
fi

# "a b c" as "a or b or c", for a message.
either() {
    words=""
    for word in $1; do
        words="${words:+$words or }$word"
    done
    echo "$words"
}

while IFS='|' read -r wanted candidates; do
    found "$wanted" && continue
    for package in $candidates; do
        if apt_install "$package" && found "$wanted"; then
            break
        fi
    done
    found "$wanted" || fail "the program $(either "$wanted") is missing, and no package installs it without removing another one (tried: $(either "$candidates"))"
done <<END
$programs
END
