#!/usr/bin/env bash
# The browser build in a real browser: builds the page, serves it on the loopback interface, opens it in
# Debian's headless Chromium (driven by puppeteer-core from npm, installed from web/test/package-lock.json
# into a cache folder outside the checkout), lets the bot play, and checks that the page's report equals
# the desktop program's for the same seed and drops, that a picture of the game in progress is not blank,
# that a reload keeps the best score and the analytics lines (and offers them as a file), that the page
# plays with a tuning document fetched from another origin as the desktop does, and that a game left
# midway resumes on the next visit as it does on the desktop, and that the share button of a lost game
# offers the picture as a download. Needs build/release/orchard-tumble
# (scripts/build.sh release).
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
# The desktop program's runs the page must repeat: report (and analytics lines) of the bot's run, a short
# run with the tuning document below and one without, and a short run played twice on one player's data.
desktop_report() {
    local name="$1"
    shift
    "$desktop" --headless --autoplay --report "$@" 2>> "$out/desktop.log" | grep '^{"drops"' > "$out/$name.json"
}
desktop_report desktop-report --seed "$seed" --drops "$drops" --data-dir "$out/desktop-data"
cp "$out/desktop-data/analytics.jsonl" "$out/desktop-analytics.jsonl"

# The tuning document: other odds for the fruit that comes next, so the game it makes is another one.
mkdir -p "$out/served"
python3 - content/tuning/defaults.json "$out/served/tuning.json" <<'PY'
import json, sys
game = json.load(open(sys.argv[1]))["GameRemote"]
game["ListPercentRandomSpawnFruit"] = [40, 30, 20, 10, 0]
json.dump({"GameRemote": json.dumps(game)}, open(sys.argv[2], "w"))
PY
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
tuning_port=$(free_port)
tuning_url="http://127.0.0.1:$tuning_port/tuning.json"
# The test's own server (the tuning document, the share script): another origin than the page's, as a
# tuning host is; it allows any page to read it.
python3 - "$tuning_port" "$out/served" > "$out/tuning-serve.log" 2>&1 <<'PY' &
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        print(format % args, flush=True)

handler = functools.partial(Handler, directory=sys.argv[2])
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), handler).serve_forever()
PY
tuning_server=$!
servers="$tuning_server"
trap 'kill $servers 2> /dev/null || true' EXIT
wait_for() {
    python3 - "$1" <<'PY'
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(sys.argv[1], timeout=1)
        break
    except OSError:
        time.sleep(0.1)
PY
}
wait_for "$tuning_url"
desktop_report tuned-report --seed 7 --drops 60 --tuning-url "$tuning_url"
desktop_report untuned-report --seed 7 --drops 60
rm -rf "$out/resume-data"
desktop_report resume-first --seed 9 --drops 40 --data-dir "$out/resume-data"
desktop_report resume-second --seed 9 --drops 40 --data-dir "$out/resume-data"

# A lost game whose player shares its picture: the bot's own input up to the loss popup, where its presses
# on retry become presses on share, the button beside it. The desktop program checks that it shares.
"$desktop" --headless --autoplay --seed 5 --games 2 --record "$out/share-recording.txt" \
    --data-dir "$out/share-recording-data" > /dev/null 2>> "$out/desktop.log"
share_seconds=$(python3 - "$out/share-recording.txt" "$out/share-recording-data/analytics.jsonl" \
    "$out/served/share.txt" <<'PY'
import datetime, json, sys
recording, analytics, script = sys.argv[1:]
# A recording fixes the wall clock at its start; its events' times run with the game's.
start = next(line.split(" ", 1)[1].strip() for line in open(recording) if line.startswith("clock "))
lost = next(e["time"] for e in map(json.loads, open(analytics))
            if e["name"] == "game_screen" and ["screen", "lose"] in e["params"] and ["button", "open"] in e["params"])
lost_at = (datetime.datetime.fromisoformat(lost) - datetime.datetime.fromisoformat(start)).total_seconds()
events = [line.split() for line in open(recording) if line[:1].isdigit() and len(line.split()) == 4]
kept, last, i = [], 0, 0
while i < len(events):
    frame, kind, x, y = events[i]
    if int(frame) > lost_at * 60 and kind == "down":
        if i + 1 == len(events) or events[i + 1][1] != "up":
            break  # the next game's first drop
        # A press on retry; share sits 110 px (220 of the popup's 1080 units) right of it.
        x = "%g" % (float(x) + 110)
        kept += [[frame, "down", x, y], [events[i + 1][0], "up", x, y]]
        last = int(events[i + 1][0])
        i += 2
        continue
    kept.append(events[i])
    i += 1
open(script, "w").write("".join(" ".join(event) + "\n" for event in kept))
print("%.2f" % ((last + 90) / 60))
PY
)
"$desktop" --headless --seed 5 --input "$out/served/share.txt" --seconds "$share_seconds" \
    --data-dir "$out/share-data" > /dev/null 2>> "$out/desktop.log"
[ -s "$out/share-data/cache/OrchardTumble.png" ] || {
    echo "web-test: the share script does not reach the share button on the desktop" >&2
    exit 1
}

port=$(free_port)
bash scripts/web-serve.sh "$port" > "$out/serve.log" 2>&1 &
servers="$servers $!"
wait_for "http://127.0.0.1:$port/orchard-tumble.html"

NODE_PATH="$npm_dir/node_modules" ORCHARD_SEED="$seed" ORCHARD_DROPS="$drops" \
    node web/test/run-page.js "http://127.0.0.1:$port/orchard-tumble.html" "$out" "$tuning_url" \
    "seed=5&input=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], ""))' \
        "http://127.0.0.1:$tuning_port/share.txt")&seconds=$share_seconds"
echo "web-test: passed in $(($(date +%s) - started)) s"
