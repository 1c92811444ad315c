#!/usr/bin/env bash
# Installs what is needed, builds the libFuzzer targets with clang and the
# sanitizers, and runs each for a given time, printing its executions and
# coverage. Any crash, leak, timeout or sanitizer report fails the run; the
# input that caused it is kept in the build folder.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#     SECONDS  time per target (default 60)
#     TARGET   e.g. reply_fuzz picture_fuzz (default: all of fuzz/*_fuzz.cpp)
# Settings: BUILD_DIR (default build-fuzz), JOBS (build parallelism),
# FUZZ_WORKERS (parallel fuzzing processes per target, default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds=${1:-60}
[ "$#" -gt 0 ] && shift
if [ "$#" -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
build=${BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc)}
workers=${FUZZ_WORKERS:-1}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DNUVREL_FUZZ=ON -DNUVREL_SANITIZE=ON \
  -DNUVREL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

failed=0
summary=()
for target in "${targets[@]}"; do
  seeds="fuzz/corpus/${target%_fuzz}"
  corpus="$build/fuzz/${target%_fuzz}_corpus"
  artifacts="$build/fuzz/artifacts/$target/"
  log="$build/fuzz/$target.log"
  mkdir -p "$corpus" "$artifacts"
  echo "== $target: ${seconds}s"
  status=0
  if [ "$workers" -gt 1 ]; then
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -jobs="$workers" -workers="$workers" -artifact_prefix="$artifacts" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    cat fuzz-*.log >>"$log" 2>/dev/null || true
    rm -f fuzz-*.log
  else
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  if [ "$status" -ne 0 ] || grep -q 'ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error:' "$log"; then
    result="FAILED (see $log and $artifacts)"
    failed=1
  else
    result="ok"
  fi
  line="$target: $runs executions, coverage ${cov:-?} edges, ${features:-?} features: $result"
  echo "$line"
  summary+=("$line")
done
echo
echo "Summary (${seconds}s per target):"
printf '  %s\n' "${summary[@]}"
exit "$failed"
