#!/usr/bin/env bash
# Configures and builds one flavour: release (optimised) or asan (debug with AddressSanitizer and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
case "$flavour" in
    release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
    asan) args=(-DCMAKE_BUILD_TYPE=Debug -DORCHARD_SANITIZE=ON -DORCHARD_BENCH=OFF) ;;
    *) echo "build: unknown flavour '$flavour' (release or asan)" >&2; exit 2 ;;
esac
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "build/$flavour" -G Ninja "${args[@]}" -DORCHARD_WERROR="$werror" > /dev/null
cmake --build "build/$flavour" -j "${JOBS:-$(nproc)}"
