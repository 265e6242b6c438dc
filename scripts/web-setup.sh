#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages with Debian's emscripten, into a
# prefix of static libraries, headers and pkg-config files kept outside the checkout and keyed by the
# pinned versions. Idempotent: a prefix that is complete is reused. Needs no emscripten ports and nothing
# beyond the Debian archive (scripts/setup.sh installs emscripten and adds the deb-src entry).
# Prints the prefix on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

# Source package, pinned version, CMake folder inside the unpacked tree.
pinned=(
    "libsdl2 2.26.5+dfsg-1"
    "freetype 2.12.1+dfsg-5+deb12u4"
    "libsdl2-ttf 2.20.1+dfsg-2"
    "libsdl2-image 2.6.3+dfsg-1"
    "libsdl2-mixer 2.6.2+dfsg-2"
    "box2d 2.4.1-3"
)

command -v emcc > /dev/null || { echo "web-setup: emcc is missing: run scripts/setup.sh as root" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
emcc_version=$(emcc -dumpversion)
key=$( (printf '%s\n' "${pinned[@]}" "emcc $emcc_version" "$(dpkg-query -W nlohmann-json3-dev)"; sed -n '/^# ---- build/,$p' "$0") | sha256sum | cut -c1-16)
cache_root="${ORCHARD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orchard-web}"
prefix="$cache_root/deps-$key"
if [ -f "$prefix/.complete" ]; then
    echo "web-setup: libraries ready"
    echo "$prefix"
    exit 0
fi

jobs="${JOBS:-$(nproc)}"
work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
start=$(date +%s)

# ---- fetch: the pinned source packages from the Debian archive
cd "$work/src"
for entry in "${pinned[@]}"; do
    read -r name version <<< "$entry"
    if ! apt-get source --download-only -qq "$name=$version" > /dev/null 2>&1; then
        echo "web-setup: $name $version is not offered by the archive (offered: $(apt-cache showsrc "$name" \
            2>/dev/null | sed -n 's/^Version: //p' | tr '\n' ' ')); is the deb-src entry there? run scripts/setup.sh" >&2
        exit 1
    fi
    dsc=$(ls "${name}"_*.dsc | head -1)
    dpkg-source -q -x "$dsc" "$name" > /dev/null
done

# ---- build: each library into the prefix (this part of the script is in the cache key)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_INSTALL_LIBDIR=lib
        -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2)
build() {
    local name="$1"
    shift
    echo "web-setup: building $name"
    emcmake cmake -S "$work/src/$name" -B "$work/build/$name" "${common[@]}" "$@" > "$work/$name.log" 2>&1 \
        && cmake --build "$work/build/$name" -j "$jobs" >> "$work/$name.log" 2>&1 \
        && cmake --install "$work/build/$name" >> "$work/$name.log" 2>&1 \
        || { tail -30 "$work/$name.log" >&2; echo "web-setup: $name failed (log: $work/$name.log)" >&2; exit 1; }
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_JPG=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF \
    -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_VORBIS=STB
# Box2D as Debian builds it: asserts on.
build box2d -DCMAKE_BUILD_TYPE=None -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF

# Header-only libraries: Debian's own headers.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"

rm -rf "$work"
touch "$prefix/.complete"
echo "web-setup: libraries built in $(($(date +%s) - start)) s"
echo "$prefix"
