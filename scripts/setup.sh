#!/usr/bin/env bash
# Installs the Debian packages the project needs. Idempotent; run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format git
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    libbox2d-dev nlohmann-json3-dev libcpp-httplib-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-dejavu-core xvfb xauth python3
    clang libclang-rt-14-dev
    emscripten chromium nodejs dpkg-dev
)
# npm drives the browser test; some nodejs builds carry their own and conflict with Debian's package.
command -v npm > /dev/null || packages+=(npm)

# The browser build compiles its libraries from Debian's source packages (scripts/web-setup.sh).
deb_src=/etc/apt/sources.list.d/orchard-deb-src.sources
need_src=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src ' /etc/apt/sources.list; then
    need_src=1
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ] && [ "$need_src" -eq 0 ]; then
    echo "setup: every package is installed"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    [ ${#missing[@]} -eq 0 ] || echo "setup: these packages are missing: ${missing[*]}" >&2
    [ "$need_src" -eq 0 ] || echo "setup: no deb-src entry for Debian's source packages" >&2
    echo "setup: run this script as root to install them" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ "$need_src" -eq 1 ]; then
    echo "setup: adding $deb_src"
    cat > "$deb_src" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
fi
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "setup: done"
