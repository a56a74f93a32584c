#!/usr/bin/env bash
# The thorough pass: everything built with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/, where any report fails the run and any compiler warning fails the build; each
# fuzz target for a minute from the seed corpus of saved character files, then every test of that
# build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh clang libclang-rt-14-dev

if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUORVANT_FUZZ=ON >/dev/null
fi
# The sources build clean under -Wall -Wextra; here a new warning is an error, also in a build
# directory configured before this line was added.
cmake -S . -B build-asan -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-asan -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The corpus each target builds up stays in build-asan/fuzz/, so that later runs go on from it;
# a failing input is written beside it. An input slower than the time limit is a finding (a
# normal file opens in well under a second, even instrumented), and inputs may be long enough to
# hold a log line far past the loader's bound.
# The whole loader opens, saves and opens again on the real windows, every store step its own
# connection: tens of milliseconds an input. It runs in several processes at once (libFuzzer's
# fork mode, half the cores, at most 8), each on a store of its own, so that its minute covers
# thousands of inputs; the file reader alone is fast enough in one.
workers=$(( $(nproc) / 2 ))
workers=$(( workers < 1 ? 1 : workers > 8 ? 8 : workers ))
for target in files_fuzz loader_fuzz; do
  work="build-asan/fuzz/$target"
  mkdir -p "$work/corpus"
  parallel=()
  [ "$target" = loader_fuzz ] && [ "$workers" -gt 1 ] && parallel=(-fork="$workers")
  echo "Fuzzing $target for 60 s${parallel:+ in $workers processes}"
  if ! "build-asan/tests/$target" "${parallel[@]}" -max_total_time=60 -max_len=262144 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" tests/fuzz/corpus >"$work/log" 2>&1; then
    tail -n 60 "$work/log"
    echo "$target failed: see $work/log and the input written in $work/"
    exit 1
  fi
  # One process ends with its totals; the fork mode with its last progress line.
  grep -E '^(Done|stat::number_of_executed_units)' "$work/log" ||
    grep -E '^#[0-9]+: ' "$work/log" | tail -n 1
done

ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
