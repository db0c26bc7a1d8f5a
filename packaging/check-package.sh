#!/usr/bin/env bash
# Installs the package as a player would, in a throwaway copy of this system, and removes it:
#   packaging/check-package.sh build/package/noughts_<version>_<arch>.deb     (root; ./run.sh
#   package --check)
# The copy is an overlay over / in a mount namespace of its own: whatever apt and dpkg write
# there is gone when the check ends, and this system is left as it was. In the copy the game's
# runtime libraries and fonts are removed first, so `apt install ./noughts_*.deb` has to pull
# them in from the package's dependencies, as on a machine without the build's packages.
set -euo pipefail
deb=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh: run as root (it mounts the throwaway copy)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/rw" "$work/root"

cat >"$work/inside.sh" <<'INSIDE'
set -euo pipefail
say() { echo "check-package: $*"; }
fail() { echo "check-package: FAIL: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive HOME=/root
cd /
say "removing the game's runtime libraries and fonts from the copy"
apt-get purge -y -qq libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 \
  fonts-dejavu-core >/tmp/purge.log 2>&1 || { tail -20 /tmp/purge.log; fail "could not remove the libraries"; }
apt-get update -qq
say "apt install ./$(basename /tmp/package/noughts_*.deb)"
apt-get install -y -qq /tmp/package/noughts_*.deb >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; fail "apt install"; }
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 fonts-dejavu-core; do
  dpkg-query -W -f='${Status}' "$p" | grep -q "install ok installed" || fail "$p was not pulled in"
done
noughts --version
[ -f /usr/share/applications/org.noughts.game.desktop ] || fail "no menu entry"
[ -f /usr/share/icons/hicolor/512x512/apps/org.noughts.game.png ] || fail "no icon"
man -w noughts >/dev/null || fail "man noughts finds no page"
data=/root/.local/share/noughts
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
noughts play --headless --fast --data-dir "$data" --frames 30 --screenshot /tmp/menu.png 2>/tmp/play.log ||
  { cat /tmp/play.log; fail "the installed game did not play a headless frame"; }
[ -s /tmp/menu.png ] || fail "no screenshot from the installed game"
say "the installed game played and drew /tmp/menu.png"
dpkg -L noughts | while read -r f; do [ -d "$f" ] || echo "$f"; done >/tmp/files
apt-get remove -y -qq noughts >/dev/null 2>&1 || fail "apt remove"
left=$(while read -r f; do [ -e "$f" ] && echo "$f"; done </tmp/files || true)
[ -z "$left" ] || fail "left behind by apt remove: $left"
[ -f "$data/prefs.sqlite3" ] || fail "the player's data went with the package"
say "apt remove took all $(wc -l </tmp/files) files and kept the player's data"
INSIDE

unshare --mount --propagation private bash -euo pipefail -c '
  work=$1 deb=$2
  mount -t tmpfs -o size=8g tmpfs "$work/rw"
  mkdir -p "$work/rw/upper" "$work/rw/work"
  mount -t overlay overlay -o "lowerdir=/,upperdir=$work/rw/upper,workdir=$work/rw/work" "$work/root"
  mount -t proc proc "$work/root/proc"
  mount --rbind /dev "$work/root/dev"
  mount --rbind /sys "$work/root/sys"
  mkdir -p "$work/root/tmp/package"
  cp "$deb" "$work/root/tmp/package/"
  cp "$work/inside.sh" "$work/root/tmp/package/inside.sh"
  chroot "$work/root" bash /tmp/package/inside.sh </dev/null
' check "$work" "$deb"
echo "check-package: ok"
