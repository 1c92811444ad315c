#!/usr/bin/env bash
# Installs what is needed, builds with the sanitizers on and runs every test
# through CTest, then prints what the run cost: CPU-seconds of the build and of
# the tests, and the size of the build folder. JOBS sets the parallelism
# (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build-test}
jobs=${JOBS:-$(nproc)}
# Let ccache reuse objects between checkouts in different folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

# CPU-seconds (user + system) of this shell's finished children, written to
# a file: `times` must run in this shell, not in a command substitution.
cpu_mark() { times > "$1"; }
cpu_seconds() {
  awk 'NR == 2 { total = 0; for (i = 1; i <= 2; i++) { split($i, t, "m"); total += t[1] * 60 + t[2] }
                 printf "%.0f", total }' "$1"
}
marks=$(mktemp -d)
trap 'rm -rf "$marks"' EXIT

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DNUVREL_SANITIZE=ON -DNUVREL_BENCH=OFF >/dev/null
cpu_mark "$marks/0"; t0=$SECONDS
cmake --build "$build" -j "$jobs"
cpu_mark "$marks/1"; t1=$SECONDS
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900) || status=$?
cpu_mark "$marks/2"; t2=$SECONDS
cpu0=$(cpu_seconds "$marks/0"); cpu1=$(cpu_seconds "$marks/1"); cpu2=$(cpu_seconds "$marks/2")

echo "Cost: build $((cpu1 - cpu0)) CPU-s in $((t1 - t0)) s; tests $((cpu2 - cpu1)) CPU-s in $((t2 - t1)) s;" \
  "build folder $(du -sh "$build" | cut -f1) ($jobs jobs, $(nproc) cores)"
exit $status
