#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages) when it is missing, then configures and
# builds Quorvant in build/. Quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make pkg-config qt6-base-dev libsqlite3-dev libxml2-dev libxslt1-dev libgtest-dev
  clang-format)
scripts/install-packages.sh "${packages[@]}"

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The thorough pass (./test.sh --thorough) makes a compiler warning an error in this build too.
if [ "${QUORVANT_WARNINGS_ARE_ERRORS:-}" = 1 ]; then
  cmake -S . -B build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
fi
cmake --build build -j "$(nproc)"
