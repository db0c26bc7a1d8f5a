#!/usr/bin/env bash
# The installed game as a desktop and a package manager see it. One check per call:
#   check-install.sh files|desktop|appstream|manpage|package BUILD_DIR SOURCE_DIR APP_ID
# Each installs the build into a fresh temporary folder and looks at what landed there.
set -euo pipefail
check=$1 build=$2 source=$3 app_id=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {  # a tool and the Debian package that brings it (./run.sh installs them)
  command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2)"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Installed under DESTDIR with an absolute prefix: a rule that wrote outside the prefix would
# leave a file beside usr/local instead of under it.
prefix=/usr/local
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$work/root$prefix"

case "$check" in
  files)
    outside=$(cd "$work/root" && find . -mindepth 1 \( -type f -o -type l \) | grep -v "^\.$prefix/" || true)
    [ -z "$outside" ] || fail "written outside the prefix: $outside"
    (cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
    diff -u "$source/packaging/installed-files.txt" "$work/installed" ||
      fail "the installed files differ from packaging/installed-files.txt (- expected, + installed)"
    [ -x "$root/bin/noughts" ] || fail "bin/noughts is not executable"
    # Every icon is a PNG of the size its folder names.
    for png in "$root"/share/icons/hicolor/*/apps/"$app_id".png; do
      side=$(basename "$(dirname "$(dirname "$png")")")
      size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print ($3*256+$4) "x" ($7*256+$8)}')
      [ "$size" = "$side" ] || fail "$png is $size, not $side"
    done
    ;;
  desktop)
    need desktop-file-validate desktop-file-utils
    entry="$root/share/applications/$app_id.desktop"
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
    grep -qx "StartupWMClass=$app_id" "$entry" || fail "StartupWMClass is not the window's class $app_id"
    grep -qx "Icon=$app_id" "$entry" || fail "Icon is not $app_id"
    grep -qx "Categories=Game;BoardGame;" "$entry" || fail "not in Game;BoardGame;"
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$root/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
    ;;
  appstream)
    need appstreamcli appstream
    meta="$root/share/metainfo/$app_id.metainfo.xml"
    appstreamcli validate --no-net --explain "$meta" || fail "appstreamcli rejects $meta"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$meta" ||
      fail "the metainfo does not launch $app_id.desktop"
    grep -q "<release version=\"$("$root/bin/noughts" --version | sed -n 's/^noughts \([^ ]*\) .*/\1/p')\"" "$meta" ||
      fail "the metainfo's release is not the program's version"
    ;;
  manpage)
    need man man-db
    page="$root/share/man/man6/noughts.6.gz"
    # Unhyphenated, so that every option reads whole.
    LC_ALL=C.UTF-8 MANWIDTH=80 MANROFFOPT=-rHY=0 man --warnings -E UTF-8 -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
    [ ! -s "$work/warnings.txt" ] || fail "man -l warns: $(cat "$work/warnings.txt")"
    # Every subcommand and option the program knows is in the page.
    subcommands=$("$root/bin/noughts" --help | sed -n '/^Subcommands:/,$s/^  \([a-z]\+\) .*/\1/p')
    [ -n "$subcommands" ] || fail "noughts --help lists no subcommands"
    for sub in $subcommands; do
      grep -q "^ *noughts \[\?$sub\b" "$work/page.txt" || fail "the page has no synopsis of '$sub'"
      for option in $("$root/bin/noughts" "$sub" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -q -- "$option\b" "$work/page.txt" || fail "the page does not explain $sub $option"
      done
    done
    ;;
  package)
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    # gzip instead of the release's xz: the same package, packed in seconds.
    cpack --config "$build/CPackConfig.cmake" -B "$work/deb" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >/dev/null
    deb=$(ls "$work"/deb/noughts_*.deb)
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort >"$work/packed"
    diff -u "$source/packaging/installed-files.txt" "$work/packed" ||
      fail "the package's files differ from packaging/installed-files.txt (- expected, + packed)"
    depends=$(dpkg-deb -f "$deb" Depends)
    for dep in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libc6; do
      grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"
    # No maintainer scripts: the triggers of the icon theme, the menu and man-db do their work.
    dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v -x -e '' -e control -e md5sums &&
      fail "the package has maintainer scripts"
    dpkg-deb -f "$deb" Package Version Depends
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
echo "$check: ok"
