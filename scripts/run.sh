#!/usr/bin/env bash
# Sets up, builds and starts the game; arguments go to the game (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
exec build/release/orchard-tumble "$@"
