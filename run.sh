#!/usr/bin/env bash
# The two quick-start commands:
#   ./run.sh play [ARGS...]   install what is missing, build the release preset, start the game
#   ./run.sh test             install what is missing, run every test in the dev build (ASan and
#                             UBSan) and again in the release build (what only optimisation shows)
# Other commands: ./run.sh bench [ARGS...] (release build, runs noughts_bench),
#                 ./run.sh fuzz [SECONDS] (clang build of the fuzz targets, a short run).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-dejavu-core
  libfontconfig-dev
)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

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
    build dev
    ctest --preset dev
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
  *)
    echo "usage: ./run.sh play|test|bench|fuzz [ARGS...]" >&2
    exit 2
    ;;
esac
