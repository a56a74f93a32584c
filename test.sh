#!/usr/bin/env bash
# Checks the layer order, builds Quorvant (installing what is missing) and runs every test,
# windows on the offscreen platform. With --thorough first, the sanitizer build and the fuzz
# targets follow (scripts/thorough.sh).
set -euo pipefail
cd "$(dirname "$0")"
thorough=false
if [ "${1:-}" = --thorough ]; then
  thorough=true
  # g++'s warnings fail the everyday build of the pass, clang's the sanitizer build.
  export QUORVANT_WARNINGS_ARE_ERRORS=1
  shift
fi
# The layer order, from the sources alone: a folder includes only its own and lower folders'
# headers (scripts/check-layers.sh holds the order).
scripts/check-layers.sh
scripts/setup.sh
# Every source as .clang-format lays it out; scripts/format.sh mends a difference.
scripts/format.sh --check
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
if $thorough; then scripts/thorough.sh; fi
