#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image with PNG and JPEG, SDL2_ttf
# with freetype, zlib, libpng, libjpeg-turbo, SQLite) from Debian's source packages with
# emscripten into a static prefix. Each is built for size with only what the page uses, since
# every byte of code is downloaded on a first visit; the image decoders keep -O3, which is what
# a spot's pictures are decoded with while it opens. Runs once: a later call with the same
# source versions and this same script only checks the stamp. Usage: build-deps.sh PREFIX [JOBS]
set -euo pipefail

prefix=$(realpath -m "${1:?usage: build-deps.sh PREFIX [JOBS]}")
jobs=${2:-4}
work="$prefix/../deps-src"
mkdir -p "$prefix" "$work"
export NODE_PATH=/usr/share/nodejs

# zlib and libpng come from the release suite: the security versions' files are not always
# on the mirror.
packages=(zlib/bookworm libpng1.6/bookworm libjpeg-turbo freetype sqlite3 libsdl2 libsdl2-image
  libsdl2-ttf)

dsc_of() { apt-get source --print-uris -qq "$1" 2>/dev/null | awk '/\.dsc/ {print $2}'; }

versions=""
for p in "${packages[@]}"; do
  dsc=$(dsc_of "$p")
  [ -n "$dsc" ] || { echo "build-deps: no source package for $p (is there a deb-src entry?)" >&2; exit 1; }
  versions+="${versions:+ }$dsc"
done
# A change to how they are built here counts as a new version too.
versions+=" build-deps:$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"
stamp="$prefix/.versions"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$versions" ]; then
  exit 0
fi
rm -f "$stamp"

# One package at a time: a failed multi-package fetch unpacks nothing.
fetch() {
  local name=$1
  cd "$work"
  if ! ls -d "$work/$2"-[0-9]*/ >/dev/null 2>&1; then
    apt-get source -qq "$name" >/dev/null
  fi
  cd "$(ls -d "$work/$2"-[0-9]*/ | head -1)"
}

cmake_flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  # emcmake's default emulator flag is one node 20 refuses.
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node)
# A later -DCMAKE_BUILD_TYPE among a library's own flags wins over this one.
cmake_build() {
  rm -rf build-wasm
  emcmake cmake -S . -B build-wasm "${cmake_flags[@]}" "$@" >build-wasm.log 2>&1 ||
    { tail -40 build-wasm.log >&2; exit 1; }
  cmake --build build-wasm -j "$jobs" >>build-wasm.log 2>&1 || { tail -40 build-wasm.log >&2; exit 1; }
  cmake --install build-wasm >>build-wasm.log 2>&1
}

echo "build-deps: zlib"
fetch zlib/bookworm zlib
# Debian's tarball lacks a file its CMake build needs; its configure script works.
emconfigure ./configure --static --prefix="$prefix" >build-wasm.log 2>&1
emmake make -j "$jobs" libz.a >>build-wasm.log 2>&1
emmake make install >>build-wasm.log 2>&1

echo "build-deps: libpng"
fetch libpng1.6/bookworm libpng1.6
cmake_build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

echo "build-deps: libjpeg-turbo"
fetch libjpeg-turbo libjpeg-turbo
# Its type-size checks come out wrong under emscripten; wasm32 sizes are known.
cmake_build -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DSIZE_T=4 -DUNSIGNED_LONG=4

echo "build-deps: freetype"
fetch freetype freetype
# With zlib disabled freetype bundles its own copy, which clashes with the prefix's at link.
# Only TrueType fonts are opened: the other font drivers and renderers are left out of its
# module list, so their code is not linked.
modules_h="$work/calvessa-ftmodule.h"
cat >"$modules_h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
cmake_build -DCMAKE_BUILD_TYPE=MinSizeRel \
  "-DCMAKE_C_FLAGS=-DFT_CONFIG_MODULES_H=\\\"$modules_h\\\"" \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

echo "build-deps: sqlite"
fetch sqlite3 sqlite3
# The source package is the full tree: the amalgamation is generated natively first.
if [ ! -f amalgamation/sqlite3.c ]; then
  mkdir -p amalgamation
  (cd amalgamation && ../configure --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1)
fi
# FTS5: the content database's search indexes are FTS5 tables (trigram), which a build without
# it cannot read, so every search in the page would come back empty.
emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -DSQLITE_ENABLE_FTS5 \
  -c amalgamation/sqlite3.c -o amalgamation/sqlite3.o
emar rcs "$prefix/lib/libsqlite3.a" amalgamation/sqlite3.o
cp amalgamation/sqlite3.h "$prefix/include/"

echo "build-deps: SDL2 (its configure step takes minutes)"
fetch libsdl2 libsdl2
# The page uses video, events, timers, URLs and the locale; no sound, joysticks or sensors.
cmake_build -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF

echo "build-deps: SDL2_image"
fetch libsdl2-image libsdl2-image
# Codecs are linked in, never loaded at run time; only PNG and JPEG are read, and only PNG is
# written (screenshots). Its JPEG loader takes the address of libjpeg's whole compressor even
# when saving is off, so those lines are kept out of the build.
marker="/* calvessa: reading only */"
if ! grep -qF "$marker" IMG_jpg.c; then
  sed -i -e "/FUNCTION_LOADER(jpeg_CreateCompress/i #if SDL_IMAGE_SAVE_JPG $marker" \
    -e "/FUNCTION_LOADER(jpeg_destroy_compress/a #endif" IMG_jpg.c
fi
cmake_build -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

echo "build-deps: SDL2_ttf"
fetch libsdl2-ttf libsdl2-ttf
cmake_build -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF

# Header-only libraries come from the machine's packages.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"

printf '%s\n' "$versions" >"$stamp"
echo "build-deps: done in $prefix"
