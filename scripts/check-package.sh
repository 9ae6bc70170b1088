#!/usr/bin/env bash
# Checks Skimtrak as a user installs it, from the build folder that
# scripts/test.sh made (or the one given): the installed desktop entry and
# AppStream file validate; the Debian package installs into the system; the
# installed program answers --version, fills a fresh data folder from the
# installed data folder and saves its settings when it is closed; the package
# removes cleanly, leaving nothing in /usr. Needs root: it installs and then
# removes the package skimtrak.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}
step() {
  echo "check-package: $1 (at ${SECONDS} s)"
}
installed() { dpkg-query -W -f='${Status}' skimtrak 2>/dev/null | grep -q "ok installed"; }
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -y -qq -o DPkg::Lock::Timeout=300)

step "validating the installed desktop entry and AppStream file"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
desktop-file-validate "$work"/stage/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/stage/usr/share/metainfo/*.metainfo.xml

step "building the Debian package"
rm -f "$build"/skimtrak_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$build"/skimtrak_*.deb)
dpkg-deb --field "$deb" Package Version Depends

step "installing $(basename "$deb")"
installed && fail "skimtrak is installed already; remove it first"
"${apt[@]}" --no-install-recommends install "$deb" >/dev/null
[ "$(command -v skimtrak)" = /usr/bin/skimtrak ] || fail "skimtrak is not on the PATH as /usr/bin/skimtrak"
/usr/bin/skimtrak --version
# The Progress window is a module the program loads from the library folder when the window first opens.
module=$(dpkg-query -L skimtrak | grep '/skimtrak/skimtrak-progress\.so$') || fail "the Progress window's module is not installed"
looks_in=$(cat "$build/progress-module-from-bin-dir.txt")
[ "$(realpath --relative-to=/usr/bin "$(dirname "$module")")" = "$looks_in" ] ||
  fail "the program looks for its Progress window's module in /usr/bin/$looks_in, the package puts it in $(dirname "$module")"

step "starting the installed program on a fresh data folder"
shipped=/usr/share/skimtrak
data="$work/data"
QT_QPA_PLATFORM=offscreen /usr/bin/skimtrak --data-dir "$data" >"$work/program.log" 2>&1 &
pid=$!
count() { find "$1" -maxdepth 1 -type f 2>/dev/null | wc -l; }
for ((i = 0; i < 150; ++i)); do
  [ "$(count "$data")" -ge "$(count "$shipped")" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
  sleep 0.2
done
[ "$(count "$data")" -ge "$(count "$shipped")" ] || fail "the data folder was not filled within 30 s"
sleep 5 # the title pause is over and the main menu is up
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself: $(cat "$work/program.log")"
touch "$work/before-close"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM: $(cat "$work/program.log")"
[ "$data/setup.txt" -nt "$work/before-close" ] || fail "setup.txt was not written when the program closed"
[ "$(wc -l <"$data/setup.txt")" -eq 37 ] || fail "setup.txt does not have 37 lines"
for file in "$shipped"/*; do
  name=$(basename "$file")
  [ "$name" = setup.txt ] || cmp -s "$file" "$data/$name" || fail "$name was not copied from $shipped"
done

step "removing the package"
files=$(dpkg-query -L skimtrak)
"${apt[@]}" remove skimtrak >/dev/null
installed && fail "skimtrak is still installed"
left=""
while read -r path; do
  if [ -e "$path" ] && [ ! -d "$path" ]; then left+=" $path"; fi
done <<<"$files"
for dir in /usr/share/skimtrak /usr/share/doc/skimtrak; do
  if [ -e "$dir" ]; then left+=" $dir"; fi
done
[ -z "$left" ] || fail "left behind in /usr:$left"
step "all checks passed"
