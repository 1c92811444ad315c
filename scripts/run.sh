#!/usr/bin/env bash
# Installs what is needed, builds and runs the desktop client against the local
# API stand-in. With a display it opens the client's window; without one it
# runs the default tour headless and says where the PNGs are.
# Arguments are passed on to nuvrel (see `nuvrel --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Compile-cache hits across clones and folders, as the test command has them.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DNUVREL_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target nuvrel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "$#" -gt 0 ]; then
  exec "$build/app/nuvrel" "$@"
fi
shots="$PWD/$build/tour"
echo "No display: running the default tour headless (app/tour.txt)."
"$build/app/nuvrel" --headless --fast --shots "$shots"
echo "The tour's PNGs are in $shots"
