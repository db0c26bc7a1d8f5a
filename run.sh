#!/usr/bin/env bash
# The two quick-start commands:
#   ./run.sh play [ARGS...]   install what is missing, build the release preset, start the game
#   ./run.sh test             install what is missing, run every test in the dev build (ASan and
#                             UBSan), and the page test when the browser libraries are cached
# Other commands: ./run.sh test-release (every test again in the release build: what only
#                 optimisation shows), ./run.sh bench [ARGS...] (release build, runs noughts_bench),
#                 ./run.sh fuzz [SECONDS] (clang build of the fuzz targets, a short run),
#                 ./run.sh web [PORT] [--lan] (the browser build's static site, served on
#                 127.0.0.1, or the local network too with --lan; the first run builds its
#                 libraries from Debian source packages into a cache, web/build-deps.sh),
#                 ./run.sh promo-demo [PORT] (a sample promotion server on 127.0.0.1),
#                 ./run.sh package [--check] (the Debian package and the software centre's
#                 screenshots from the release build; --check installs the package in a throwaway
#                 copy of this system and removes it again, packaging/check-package.sh).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-dejavu-core
  libfontconfig-dev clang-format
  desktop-file-utils appstream man-db dpkg-dev file xvfb openbox
)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# emscripten builds, tcl makes SQLite's amalgamation, dpkg-dev unpacks the source packages,
# python3-fonttools subsets the fonts, brotli precompresses the site, chromium and nodejs run
# the page test.
WEB_PACKAGES=(emscripten tcl dpkg-dev xz-utils python3 python3-fonttools brotli chromium nodejs)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "run.sh: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local preset=$1
  shift
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
}

# The browser build, when its libraries are there (web/build-deps.sh makes them).
web_libraries_cached() {
  [ -f "$(web/build-deps.sh --print-prefix)/.complete" ] && command -v emcc >/dev/null
}

cmd=${1:-play}
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing "${PACKAGES[@]}"
    build release --target noughts
    exec ./build/release/src/app/noughts play "$@"
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    # With the browser build's libraries cached, the page test runs too (tests/web).
    if web_libraries_cached; then
      build web --target noughts_web_site
    fi
    build dev
    ctest --preset dev
    ;;
  test-release)
    install_missing "${PACKAGES[@]}"
    build release
    ctest --preset release
    ;;
  bench)
    install_missing "${PACKAGES[@]}"
    build release --target noughts_bench
    exec ./build/release/bench/noughts_bench "$@"
    ;;
  fuzz)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    build fuzz
    for f in build/fuzz/fuzz/fuzz_*; do
      [ -x "$f" ] && "$f" -max_total_time="${1:-30}" -print_final_stats=1
    done
    ;;
  web)
    install_missing "${PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    web/build-deps.sh >/dev/null
    build web --target noughts_web_site
    exec python3 web/serve.py build/web/site "$@"
    ;;
  promo-demo)
    # A sample promotion server on 127.0.0.1 (scripts/promo-demo.py says how to point the game
    # at it); it needs only python3.
    exec python3 scripts/promo-demo.py "$@"
    ;;
  package)
    install_missing "${PACKAGES[@]}"
    build release --target noughts_desktop_files
    packaging/screenshots.sh build/release/src/app/noughts build/package/screenshots
    cpack --config build/release/CPackConfig.cmake -B build/package
    deb=$(ls build/package/noughts_*.deb)
    echo "run.sh: $deb (the screenshots for the metainfo's address are in build/package/screenshots)"
    if [ "${1:-}" = --check ]; then
      packaging/check-package.sh "$deb"
    fi
    ;;
  *)
    echo "usage: ./run.sh play|test|test-release|bench|fuzz|web|package|promo-demo [ARGS...]" >&2
    exit 2
    ;;
esac
