#!/usr/bin/env bash
# Builds the game for the browser into build/web/: orchard-tumble.html, .js, .wasm and .data (the packed
# content). The libraries come from scripts/web-setup.sh (built once, cached outside the checkout).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
prefix=$(bash scripts/web-setup.sh | tail -1)
out="$PWD/build/web"
# Warnings stay warnings here: clang 14 warns where the desktop's g++ does not, and CI's -Werror is for g++.
emcmake cmake -S . -B build/web-objects -G Ninja -DCMAKE_BUILD_TYPE=Release -DORCHARD_TESTS=OFF \
    -DORCHARD_BENCH=OFF -DORCHARD_WERROR=OFF -DORCHARD_WEB_PREFIX="$prefix" -DORCHARD_WEB_OUT="$out" \
    > /dev/null
cmake --build build/web-objects -j "${JOBS:-$(nproc)}"
ls -l "$out"/orchard-tumble.* | awk '{print "web-build: " $9 " " $5 " bytes"}'
