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

# CPU-seconds (user + system) used so far by this shell's finished children.
children_cpu() {
  times | awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; i++) { split($i, t, "m"); total += t[1] * 60 + t[2] }
    printf "%.0f", total
  }'
}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DNUVREL_SANITIZE=ON -DNUVREL_BENCH=OFF >/dev/null
cpu0=$(children_cpu); t0=$SECONDS
cmake --build "$build" -j "$jobs"
cpu1=$(children_cpu); t1=$SECONDS
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900) || status=$?
cpu2=$(children_cpu); t2=$SECONDS

echo "Cost: build $((cpu1 - cpu0)) CPU-s in $((t1 - t0)) s; tests $((cpu2 - cpu1)) CPU-s in $((t2 - t1)) s;" \
  "build folder $(du -sh "$build" | cut -f1) ($jobs jobs, $(nproc) cores)"
exit $status
