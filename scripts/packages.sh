#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Parvix needs to be built, tested and run, and only what is missing. It never
# removes a package: apt runs with --no-remove, so a conflict stops the set-up with a message
# instead of uninstalling something. It ends by naming every package it installed.
#
# What the workbench starts or loads is looked for by program or by file rather than by the
# name of one package, since the package that ships it differs between releases: Debian 12
# ships luit in x11-utils (its separate luit package Breaks that x11-utils), Debian 13 only
# in the luit package; Debian 12 ships Qt's SVG image plugin in libqt6svg6, Debian 13 in
# qt6-svg-plugins. A candidate package is installed only when its archive holds the file.
set -eu

# Needed by package name: the tool chain, the libraries, the fonts and Qt's Chinese texts,
# and the tests' tools (Xvfb and openbox for the window-size test, the desktop-entry and
# AppStream validators, lintian, and what CPack needs to work out a Debian package's
# dependencies).
packages="cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev libgl-dev \
qt6-translations-l10n fonts-arphic-uming fonts-wqy-microhei xvfb openbox \
desktop-file-utils appstream lintian dpkg-dev file"

# Started or loaded by the workbench, one line each: "what will do | packages that may ship
# it, tried in this order". What will do is programs on PATH (any one calculator), or a file
# under Qt's plugin folder, written qt-plugin:PATH.
needs="luit | x11-utils luit
xterm | xterm
gnome-calculator kcalc galculator xcalc | galculator
qt-plugin:imageformats/libqsvg.so | qt6-svg-plugins libqt6svg6"

as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"
updated=""
installed_now=""

fail() {
    echo "setup: $*" >&2
    echo "setup: nothing was removed; install what is named above by hand, then run the set-up again." >&2
    exit 1
}

update_lists() {
    if [ -z "$updated" ]; then
        $as_root apt-get update
        updated=yes
    fi
}

# Installs the packages given, without removing any; fails when apt would have to.
apt_install() {
    update_lists
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends --no-remove "$@" || return 1
    installed_now="${installed_now:+$installed_now }$*"
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"
}

qt_plugin_dir() {
    qtpaths6 -query QT_INSTALL_PLUGINS 2>/dev/null || fail "qtpaths6 cannot name Qt's plugin folder"
}

found() {
    for item in $1; do
        case $item in
        qt-plugin:*) [ -e "$(qt_plugin_dir)/${item#qt-plugin:}" ] && return 0 ;;
        *) command -v "$item" >/dev/null 2>&1 && return 0 ;;
        esac
    done
    return 1
}

# Whether the archive of a package holds one of the wanted programs or files, read from the
# downloaded archive without installing it.
ships() {
    update_lists
    folder=$(mktemp -d)
    sandbox=""
    [ "$(id -u)" -ne 0 ] || sandbox="-o APT::Sandbox::User=root"
    # shellcheck disable=SC2086 # an empty option or two words
    if ! (cd "$folder" && apt-get -qq $sandbox download "$1" >/dev/null); then
        rm -rf "$folder"
        return 1
    fi
    contents=$(dpkg-deb -c "$folder"/*.deb | sed 's/ -> .*//')
    rm -rf "$folder"
    for item in $2; do
        case $item in
        qt-plugin:*) pattern="/qt6/plugins/${item#qt-plugin:}" ;;
        *) pattern="/bin/$item" ;;
        esac
        if printf '%s\n' "$contents" | grep -q -- "$pattern\$"; then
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
        words="${words:+$words or }${word#qt-plugin:}"
    done
    echo "$words"
}

while IFS='|' read -r wanted candidates; do
    found "$wanted" && continue
    for package in $candidates; do
        if ships "$package" "$wanted" && apt_install "$package" && found "$wanted"; then
            break
        fi
    done
    found "$wanted" || fail "$(either "$wanted") is missing, and no package installs it without removing another one (tried: $(either "$candidates"))"
done <<END
$needs
END

if [ -n "$installed_now" ]; then
    echo "setup: installed $installed_now"
else
    echo "setup: every package needed was installed already"
fi
