#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the sanitizers, and runs each for
# a bounded time (60 s) through CTest. Any crash or sanitizer report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DNUVREL_FUZZ=ON -DNUVREL_SANITIZE=ON \
  -DNUVREL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target reply_fuzz
cd "$build"
ctest --output-on-failure -R _fuzz_bounded
