#!/usr/bin/env bash
# The browser build in a real browser: builds the page, serves it on the loopback interface, opens it in
# Debian's headless Chromium (driven by puppeteer-core from npm, installed from web/test/package-lock.json
# into a cache folder outside the checkout), lets the bot play, and checks that the page's report equals
# the desktop program's for the same seed and drops, that a picture of the game in progress is not blank,
# and that a reload keeps the best score. Needs build/release/orchard-tumble (scripts/build.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${ORCHARD_SEED:-7}"
drops="${ORCHARD_DROPS:-300}"
started=$(date +%s)

bash scripts/web-build.sh

cache_root="${ORCHARD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orchard-web}"
npm_dir="$cache_root/npm-$(cat web/test/package.json web/test/package-lock.json | sha256sum | cut -c1-16)"
if [ ! -f "$npm_dir/.complete" ]; then
    echo "web-test: installing puppeteer-core into $npm_dir"
    rm -rf "$npm_dir"
    mkdir -p "$npm_dir"
    cp web/test/package.json web/test/package-lock.json "$npm_dir/"
    (cd "$npm_dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
    touch "$npm_dir/.complete"
fi

out=build/web-test
rm -rf "$out"
mkdir -p "$out"
desktop=build/release/orchard-tumble
[ -x "$desktop" ] || { echo "web-test: $desktop is missing: run scripts/build.sh release" >&2; exit 1; }
"$desktop" --headless --autoplay --seed "$seed" --drops "$drops" --report 2> "$out/desktop.log" \
    | grep '^{"drops"' > "$out/desktop-report.json"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
bash scripts/web-serve.sh "$port" > "$out/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null || true' EXIT
python3 - "$port" <<'PY'
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/orchard-tumble.html", timeout=1)
        break
    except OSError:
        time.sleep(0.1)
PY

NODE_PATH="$npm_dir/node_modules" ORCHARD_SEED="$seed" ORCHARD_DROPS="$drops" \
    node web/test/run-page.js "http://127.0.0.1:$port/orchard-tumble.html" "$out/desktop-report.json" \
    "$out/game-in-progress.png"
echo "web-test: passed in $(($(date +%s) - started)) s"
