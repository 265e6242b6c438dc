#!/usr/bin/env bash
# Serves the browser build (build/web/, made by scripts/web-build.sh) on the loopback interface only.
# The page runs one thread, so it needs no cross-origin isolation headers; files are sent uncached so a
# rebuilt page is what the next load gets. Usage: scripts/web-serve.sh [PORT] (default 8017).
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8017}"
[ -f build/web/orchard-tumble.html ] || { echo "web-serve: no page in build/web: run scripts/web-build.sh" >&2; exit 1; }
echo "web-serve: http://127.0.0.1:$port/orchard-tumble.html (bot: ?seed=7&autoplay=1&drops=300)"
exec python3 - "$port" build/web <<'PY'
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass

handler = functools.partial(Handler, directory=sys.argv[2])
with http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), handler) as server:
    server.serve_forever()
PY
