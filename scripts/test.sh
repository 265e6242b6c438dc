#!/usr/bin/env bash
# Sets up, builds and runs every test: optimised, then with AddressSanitizer and UBSan, then the browser
# build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "== format"
bash scripts/format.sh --check
jobs="${JOBS:-$(nproc)}"
for flavour in release asan; do
    echo "== build $flavour"
    bash scripts/build.sh "$flavour"
    echo "== test $flavour"
    (cd "build/$flavour" && ctest --output-on-failure -j "$jobs" --timeout 600)
done
echo "== test web"
bash scripts/web-test.sh
