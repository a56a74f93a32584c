#!/usr/bin/env bash
# Builds Quorvant (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quorvant is built (build/tree/bin/quorvant), but there is no display to show its window on." >&2
  echo "Start it from a desktop session, or set DISPLAY." >&2
  exit 1
fi
exec build/tree/bin/quorvant "$@"
