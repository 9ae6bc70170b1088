#!/usr/bin/env bash
# Installs what building and testing Skimtrak needs on Debian 12, when missing:
# the compiler and libraries (SQLite keeps the run history; Qt Charts draws the
# Progress window and needs Qt's OpenGL development files, which its Debian
# package does not pull in), then what draws the icons (librsvg2-bin), builds
# the Debian package (file, dpkg-dev) and checks the desktop files; clang and its
# runtime libraries for the fuzz targets of .ci/run and clang-format for
# scripts/format.sh; it generates the decimal-comma locales the tests run under
# (French, German, Turkish). The
# desktop tests run on a private X display with a window manager: xvfb, openbox,
# xdotool (input as a person gives it), x11-utils (xprop, xwininfo) and
# x11-xkb-utils (setxkbmap, for a French keyboard layout); the view asks the X
# server (libxcb) when a flashed target has been drawn; faketime (libfaketime)
# steps the program's clock during a run in one of those tests. The
# screen-reader test reads the program over AT-SPI: a session bus of its own
# (dbus-bin, dbus-daemon), the accessibility bus (at-spi2-core) and pyatspi. The
# Wayland test runs the program on Qt's Wayland platform (qt6-wayland) as a
# client of Weston (weston, with weston-screenshooter), nested in Xvfb.
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  librsvg2-bin file dpkg-dev desktop-file-utils appstream locales clang libclang-rt-14-dev clang-format
  xvfb openbox xdotool x11-utils x11-xkb-utils pkg-config libxcb1-dev faketime dbus-bin dbus-daemon at-spi2-core
  python3-pyatspi weston qt6-wayland "$@")
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
for locale in fr_FR de_DE tr_TR; do
  if ! locale -a 2>/dev/null | grep -qix "${locale}.utf-\?8"; then
    echo "Generating the locale ${locale}.UTF-8"
    $SUDO localedef -i "$locale" -f UTF-8 "${locale}.UTF-8"
  fi
done
