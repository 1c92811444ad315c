#!/usr/bin/env bash
# Installs what is needed, builds and runs the desktop client against the local API stand-in.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/app/nuvrel" ]; then
  exec "$build/app/nuvrel" "$@"
fi
echo "The nuvrel desktop app is not built yet: only the libraries and their tests exist so far."
