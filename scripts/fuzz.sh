#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan) in build/fuzz and runs them.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options]   fuzz one target (new inputs go to build/fuzz/corpus)
#   scripts/fuzz.sh --check [SECONDS]                     every target over its committed corpus, then a few
#                                                         seconds of fuzzing each (the test command's check)
#   scripts/fuzz.sh --list                                the targets
# Targets are the files fuzz/*.cpp; seeds are fuzz/corpus/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$root/build/fuzz"

targets() {
    for f in fuzz/*.cpp; do basename "$f" .cpp; done
}

build_all() {
    CXX=clang++ CC=clang cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORCHARD_FUZZ=ON \
        > /dev/null
    cmake --build "$build" --target fuzz_all -j "${JOBS:-$(nproc)}"
}

run_one() {
    local target="$1" seconds="$2"
    shift 2
    local seeds="$root/fuzz/corpus/$target" found="${FOUND_DIR:-$build/corpus}/$target"
    local artifacts="$build/artifacts/$target/"
    mkdir -p "$seeds" "$found" "$artifacts"
    "$build/fuzz_$target" "$found" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=131072 -artifact_prefix="$artifacts" -print_final_stats=1 "$@"
}

case "${1:-}" in
    --list)
        targets
        ;;
    --check)
        seconds="${2:-5}"
        build_all
        for target in $(targets); do
            # The committed inputs are read first, so a crash once found and mended stays mended.
            log="$build/check-$target.log"
            rm -rf "$build/check-corpus/$target"
            if ! FOUND_DIR="$build/check-corpus" run_one "$target" "$seconds" > "$log" 2>&1; then
                tail -n 40 "$log" >&2
                echo "fuzz: $target failed (inputs in $build/artifacts/$target/)" >&2
                exit 1
            fi
            echo "fuzz $target: $(grep -m1 '^stat::number_of_executed_units' "$log" | cut -d: -f4 | tr -d ' ') runs, ok"
        done
        ;;
    ""|-h|--help)
        sed -n '2,7p' "$0"
        ;;
    *)
        target="$1"
        seconds="${2:-60}"
        shift $(( $# >= 2 ? 2 : 1 ))
        if [ ! -f "fuzz/$target.cpp" ]; then
            echo "fuzz: no target '$target' (one of: $(targets | tr '\n' ' '))" >&2
            exit 2
        fi
        build_all
        run_one "$target" "$seconds" "$@"
        ;;
esac
