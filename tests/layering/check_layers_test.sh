#!/usr/bin/env bash
# The layer check on a copy of the sources: passes on them as they are, and fails, naming the file,
# its line and the include, once a shell file includes the main window's header.
#   check_layers_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
(cd "$src" && find . -mindepth 1 -type d \( -name '.*' -o -name 'build*' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 cp --parents -t "$work")
check="$src/scripts/check-layers.sh"

fail() {
  echo "FAILED: $*"
  exit 1
}

"$check" "$work" || fail "the sources as they are broke the layer order"

line=$(($(wc -l <"$work/shell/about_box.cpp") + 1))
echo '#include "main_window/main.h"' >>"$work/shell/about_box.cpp"
if out=$("$check" "$work" 2>&1); then fail "a shell file including main_window/main.h passed"; fi
expected="shell/about_box.cpp:$line: includes \"main_window/main.h\": shell may not include main_window"
grep -qxF "$expected" <<<"$out" || fail "expected '$expected' in: $out"
echo "ok"
