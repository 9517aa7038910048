#!/usr/bin/env bash
# Builds the C/C++ libraries the engine wraps for the web (WebAssembly through
# emscripten) from Debian's source packages, once, into a cache folder keyed by
# the packages' versions, the compiler's version and this script's recipe:
#   ${VEXA_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/vexa-web}/KEY/{include,lib}
# A fresh clone on the same machine reuses it; a changed version builds anew.
# VEXA_WEB_CACHE=DIR keeps the cache elsewhere (an empty DIR: a cold build).
# Prints the folder on its last line.
#   web-deps.sh [--print]   --print only prints the folder it would use
# Needs a deb-src entry (scripts/install-deps.sh adds it), dpkg-dev and emcc.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-$(nproc)}
# Debian's acorn, which emscripten's JavaScript optimiser loads, for any node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
sources=(zlib libpng1.6 libjpeg-turbo libzip sqlite3 openssl bullet imgui libstb nlohmann-json3 googletest libsdl2)

# The exact source versions apt would fetch, without fetching them.
versions=""
for s in "${sources[@]}"; do
  dsc=$(apt-get source --print-uris -qq "$s" 2>/dev/null | grep -o "[^/']*\.dsc'" | head -1 | tr -d "'")
  [ -n "$dsc" ] || { echo "web-deps: no source package $s (is the deb-src entry there? run scripts/install-deps.sh)" >&2; exit 1; }
  versions+="$dsc "
done
# The key covers the recipe (from its marker below to the end), not this
# script's comments and set-up above it.
recipe=$(sed -n '/^# --- the recipe/,$p' "$0")
key=$( { echo "$versions"; emcc --version | head -1; echo "$recipe"; } | sha256sum | cut -c1-16)
root=${VEXA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vexa-web}
out=$root/$key
if [ "${1:-}" = "--print" ]; then echo "$out"; exit 0; fi
mkdir -p "$root"
exec 9>"$root/.lock"
flock 9
if [ -f "$out/.complete" ]; then echo "$out"; exit 0; fi

work=$(mktemp -d "$root/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
mkdir -p "$prefix/include" "$prefix/lib" "$work/src"
cd "$work/src"
echo "web-deps: building into $out (${versions})"
for s in "${sources[@]}"; do apt-get source -qq "$s" >/dev/null 2>&1 || apt-get source -q "$s"; done
src() { find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -1; }

# --- the recipe: each library built and installed into $prefix -------------
flags="-O2"
# Configuration checks run their programs under node; node's own fetch would
# not load a .wasm from a path.
cm() { # emcmake cmake for a CMake project: SOURCE BUILD ARGS...
  local s=$1 b=$2; shift 2
  emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1
}
archive() { # objects into lib/libNAME.a: NAME OBJECTS...
  local n=$1; shift
  emar rcs "$prefix/lib/lib$n.a" "$@"
}

# zlib: its few C files.
cd "$(src zlib)"
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do emcc $flags -DZ_HAVE_UNISTD_H -c $f.c -o $f.o; done
archive z ./*.o
cp zlib.h zconf.h "$prefix/include/"
echo "web-deps: zlib done"

# libpng: its library sources with the prebuilt configuration.
cd "$(src libpng1.6)"
cp scripts/pnglibconf.h.prebuilt pnglibconf.h
for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
    pngwio pngwrite pngwtran pngwutil; do emcc $flags -I"$prefix/include" -c $f.c -o $f.o; done
archive png16 ./*.o
mkdir -p "$prefix/include/libpng16"
cp png.h pngconf.h pnglibconf.h "$prefix/include/libpng16/"
echo "web-deps: libpng done"

# libjpeg-turbo: the TurboJPEG library without SIMD.
cm "$(src libjpeg-turbo)" "$work/jpeg" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF
echo "web-deps: libjpeg-turbo done"

# libzip: no compression beyond zlib, no encryption library, no tools.
cm "$(src libzip)" "$work/zip" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
  -DBUILD_DOC=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
echo "web-deps: libzip done"

# SQLite: the amalgamation made by its own (native) build, compiled single-threaded.
cd "$(src sqlite3)"
./configure -q >/dev/null
make -s sqlite3.c >/dev/null
emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
archive sqlite3 sqlite3.o
cp sqlite3.h sqlite3ext.h "$prefix/include/"
echo "web-deps: sqlite done"

# OpenSSL: libcrypto alone, no threads, no assembly.
cd "$(src openssl)"
CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
  no-engine no-tests no-async no-sock no-afalgeng --prefix="$prefix" >/dev/null
make -s -j "$jobs" build_generated >/dev/null
make -s -j "$jobs" libcrypto.a >/dev/null 2>&1
cp libcrypto.a "$prefix/lib/"
cp -r include/openssl "$prefix/include/"
echo "web-deps: openssl done"

# Bullet: the collision, dynamics and soft-body libraries in single precision, as on the desktop.
cm "$(src bullet)" "$work/bullet" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
echo "web-deps: bullet done"

# Dear ImGui: its core sources (the engine draws it with its own renderer).
cd "$(src imgui)"
for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo; do em++ $flags -c $f.cpp -o $f.o; done
archive imgui ./*.o
mkdir -p "$prefix/include/imgui"
cp imgui.h imgui_internal.h imconfig.h imstb_textedit.h imstb_rectpack.h imstb_truetype.h \
  "$prefix/include/imgui/"
echo "web-deps: imgui done"

# stb: the image writer's implementation, as Debian's libstb holds it.
cd "$(src libstb)"
cp stb_image_write.h stb_image_write.c
emcc $flags -DSTB_IMAGE_WRITE_IMPLEMENTATION -c stb_image_write.c -o stb_image_write.o
archive stb stb_image_write.o
mkdir -p "$prefix/include/stb"
cp ./*.h "$prefix/include/stb/"
echo "web-deps: stb done"

# GoogleTest and GoogleMock for the unit tests run under node, without threads.
cm "$(src googletest)" "$work/gtest" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
echo "web-deps: googletest done"

# SDL2: its emscripten backend, static.
cm "$(src libsdl2)" "$work/sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
echo "web-deps: sdl2 done"

# nlohmann/json is header-only.
cp -r "$(src nlohmann-json3)/include/nlohmann" "$prefix/include/"

rm -rf "$out"
mv "$prefix" "$out"
touch "$out/.complete"
echo "$out"
