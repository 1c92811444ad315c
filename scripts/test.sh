#!/usr/bin/env bash
# Installs what is needed, builds with the sanitizers on and runs every test
# through CTest, builds the whole tree again with clang (Release, warnings as
# errors, in a folder of its own) and runs the tests there too, then prints
# what the run cost: CPU-seconds of each build and of the tests, and the size
# of the build folders. JOBS sets
# the parallelism (default: the number of cores); BUILD_DIR and
# CLANG_BUILD_DIR the folders (default build-test and build-clang).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build-test}
clang_build=${CLANG_BUILD_DIR:-build-clang}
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

# The tree builds with clang as well as with gcc, without a warning (every
# program, tests and benches included), and passes its tests there too.
CC=clang CXX=clang++ cmake -S . -B "$clang_build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror \
  -DNUVREL_BENCH=ON >/dev/null
cpu_mark "$marks/3"; t3=$SECONDS
cmake --build "$clang_build" -j "$jobs" || status=$?
(cd "$clang_build" && ctest --output-on-failure -j "$jobs" --timeout 900) || status=$?
cpu_mark "$marks/4"; t4=$SECONDS
for i in 0 1 2 3 4; do cpu[i]=$(cpu_seconds "$marks/$i"); done

echo "Cost: build $((cpu[1] - cpu[0])) CPU-s in $((t1 - t0)) s; tests $((cpu[2] - cpu[1])) CPU-s in $((t2 - t1)) s;" \
  "clang build and tests $((cpu[4] - cpu[3])) CPU-s in $((t4 - t3)) s;" \
  "build folders $(du -sh "$build" | cut -f1) and $(du -sh "$clang_build" | cut -f1) ($jobs jobs, $(nproc) cores)"
exit $status
