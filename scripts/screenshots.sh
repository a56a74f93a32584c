#!/usr/bin/env bash
# Makes the README's pictures (docs/main-window.png, docs/career-page.png) from the program's own
# windows, rendered on the offscreen platform: no display needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
cmake -S . -B build -DQUORVANT_DOCS=ON >/dev/null
cmake --build build -j "$(nproc)" --target quorvant_screenshots >/dev/null
QT_QPA_PLATFORM=offscreen build/docs/quorvant_screenshots docs
