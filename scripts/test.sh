#!/usr/bin/env bash
# Sets up, builds and runs every test: optimised, then with AddressSanitizer and UBSan; then every fuzzer
# over its committed corpus and for a few seconds more (FUZZ_SECONDS, default 5 each); then the browser
# build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "== format"
bash scripts/format.sh --check
echo "== structure"
python3 scripts/check-structure.py
jobs="${JOBS:-$(nproc)}"
for flavour in release asan; do
    echo "== build $flavour"
    bash scripts/build.sh "$flavour"
    echo "== test $flavour"
    (cd "build/$flavour" && ctest --output-on-failure -j "$jobs" --timeout 600)
done
echo "== fuzz"
JOBS="$jobs" bash scripts/fuzz.sh --check "${FUZZ_SECONDS:-5}"
echo "== test web"
bash scripts/web-test.sh
