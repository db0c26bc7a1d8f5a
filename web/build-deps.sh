#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer,
# freetype, libpng, zlib, SQLite) with Debian's emscripten, from Debian source packages of the
# versions pinned below, into a cache outside the clone keyed by those versions and this script:
#   ${XDG_CACHE_HOME:-~/.cache}/noughts-web/<key>/{include,lib}
# A second run finds them there and builds nothing. Prints the prefix on its last line.
# A first run takes some minutes: it says so, prints one line per library on stderr and sends
# each library's own output to a log file, whose path it prints when a step fails.
#   web/build-deps.sh [--print-prefix]   --print-prefix: only print where they are (or would be)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Source package = version, as the archive serves them (bookworm's own pool where it has them:
# the security pool drops a version once a newer one replaces it).
SOURCES=(
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libpng1.6=1.6.39-2+deb12u5"
  "zlib=1:1.2.13.dfsg-1"
  "sqlite3=3.40.1-2+deb12u2"
)

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/noughts-web
key=$( { printf '%s\n' "${SOURCES[@]}"; cat "$0"; } | sha256sum | cut -c1-16)
prefix=$cache_root/$key
if [ "${1:-}" = --print-prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs=${NOUGHTS_JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8
work=$cache_root/work-$key
# A run that stopped half way goes on from the last library it finished.
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
start=$SECONDS
# Everything the steps print goes to one file; the terminal gets a line per step.
build_log=$cache_root/build-$key.log
exec 3>&2 2>>"$build_log"
log() { echo "build-deps: $*" >&3; echo "build-deps: $*" >&2; }
trap 'status=$?; [ $status -eq 0 ] ||
        { [ -z "$current" ] || echo "failed" >&3; log "failed (exit $status); the whole output is in $build_log"; }' EXIT
log "building the browser build's libraries once, which takes about 5 to 7 minutes" \
    "(the output of each goes to $build_log)"
current=
step_started=0
step() {
  if [ -f "$work/$1.done" ]; then
    log "$1: built by an earlier run"
    return 1
  fi
  current=$1
  step_started=$SECONDS
  printf 'build-deps: %s ... ' "$1" >&3
}
finished() {
  touch "$work/$1.done"
  current=
  echo "done in $((SECONDS - step_started)) s" >&3
}
sdl_flags=(-I"$prefix/include" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2")

# Debian's emcc needs its node modules and a node without the built-in fetch.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
CFLAGS="-O2"

# deb-src lines for the archive the system uses, in a private apt configuration: the system's
# own sources stay as they are.
apt_dir=$cache_root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=$keyring] $mirror bookworm main
deb-src [signed-by=$keyring] $mirror bookworm-updates main
deb-src [signed-by=$keyring] $security bookworm-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
if step sources; then
  apt-get "${apt_opts[@]}" update -qq >&2

  cd "$work/src"
  : > "$work/fetched"
  for s in "${SOURCES[@]}"; do
    pkg=${s%%=*}
    if apt-get "${apt_opts[@]}" source -qq "$s" >&2; then
      echo "$s" >> "$work/fetched"
      continue
    fi
    # Gone from the archive: the newest version it still serves.
    fetched=
    for v in $(apt-cache "${apt_opts[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -urV); do
      apt-get "${apt_opts[@]}" source -qq "$pkg=$v" >&2 || continue
      log "the archive no longer serves $s; built $pkg=$v instead"
      echo "$pkg=$v" >> "$work/fetched"
      fetched=1
      break
    done
    [ -n "$fetched" ] || { log "the archive serves no source of $pkg"; exit 1; }
  done
finished sources; fi
src_of() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

# zlib: plain emcc (its CMake wants a win32/ folder the Debian tarball lacks).
if step zlib; then
  cd "$(src_of 'zlib-*')"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do
    emcc $CFLAGS -DHAVE_UNISTD_H -c $f.c -o $f.o >&2
  done
  emar rcs "$prefix/lib/libz.a" ./*.o
  cp zlib.h zconf.h "$prefix/include/"

finished zlib; fi

# libpng: plain emcc with the prebuilt configuration.
if step libpng; then
  cd "$(src_of 'libpng1.6-*')"
  cp scripts/pnglibconf.h.prebuilt pnglibconf.h
  for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
           pngwio pngwrite pngwtran pngwutil; do
    emcc $CFLAGS -DPNG_ARM_NEON_OPT=0 -I"$prefix/include" -c $f.c -o $f.o
  done
  emar rcs "$prefix/lib/libpng.a" ./*.o
  cp png.h pngconf.h pnglibconf.h "$prefix/include/"

finished libpng; fi

# freetype: its CMake, with our zlib (its own copy would clash with it) and nothing else.
if step freetype; then
  cd "$(src_of 'freetype-*')"
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >&2
  cmake --build build-web -j"$jobs" >&2
  cmake --install build-web >&2

finished freetype; fi

# SDL2: its configure (the slow part, about 4.5 minutes), no threads, no assembly.
if step SDL2; then
  cd "$(src_of 'libsdl2-[0-9]*')"
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --disable-shared --enable-static --disable-assembly --disable-threads --disable-cpuinfo \
    --disable-joystick --disable-haptic --disable-sensor --disable-hidapi --disable-power \
    CFLAGS="$CFLAGS" >&2
  emmake make -j"$jobs" >&2
  emmake make install >&2

finished SDL2; fi

# SDL2_ttf: one source file, freetype only (no harfbuzz).
if step SDL2_ttf; then
  cd "$(src_of 'libsdl2-ttf-*')"
  emcc $CFLAGS "${sdl_flags[@]}" -c SDL_ttf.c -o SDL_ttf.o
  emar rcs "$prefix/lib/libSDL2_ttf.a" SDL_ttf.o
  cp SDL_ttf.h "$prefix/include/SDL2/"

finished SDL2_ttf; fi

# SDL2_image: PNG only (every other format's file compiles to a stub).
if step SDL2_image; then
  cd "$(src_of 'libsdl2-image-*')"
  objs=()
  for f in IMG*.c; do
    case $f in IMG_WIC.c) continue ;; esac
    o=${f%.c}.o
    emcc $CFLAGS "${sdl_flags[@]}" -DLOAD_PNG -I. -c "$f" -o "$o"
    objs+=("$o")
  done
  emar rcs "$prefix/lib/libSDL2_image.a" "${objs[@]}"
  cp SDL_image.h "$prefix/include/SDL2/"

finished SDL2_image; fi

# SDL2_mixer: no decoders (the game synthesises its sounds).
if step SDL2_mixer; then
  cd "$(src_of 'libsdl2-mixer-*')"
  objs=()
  for f in src/*.c src/codecs/*.c; do
    o=${f%.c}.o
    emcc $CFLAGS "${sdl_flags[@]}" -Iinclude -Isrc -Isrc/codecs -c "$f" -o "$o"
    objs+=("$o")
  done
  emar rcs "$prefix/lib/libSDL2_mixer.a" "${objs[@]}"
  cp include/SDL_mixer.h "$prefix/include/SDL2/"

finished SDL2_mixer; fi

# SQLite: the amalgamation (made natively, its generator needs tclsh), then one emcc file.
if step SQLite; then
  cd "$(src_of 'sqlite3-*')"
  mkdir -p build-amalgamation
  (cd build-amalgamation && ../configure --disable-tcl >&2 && make -j"$jobs" sqlite3.c >&2)
  emcc $CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c build-amalgamation/sqlite3.c \
    -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp build-amalgamation/sqlite3.h "$prefix/include/"

finished SQLite; fi

cp "$work/fetched" "$prefix/SOURCES"  # the versions built
touch "$prefix/.complete"
rm -rf "$work"
log "all built in $((SECONDS - start)) s, in $prefix"
echo "$prefix"
