#!/usr/bin/env bash
# The layer check on a copy of the sources: passes on them as they are, and fails, naming the file,
# its line and the include, once a file includes a higher folder's header, whatever its quotes and
# its way to the file.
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

# file                 | the include added at its end       | what the check says after file:line:
cases=(
  'shell/about_box.cpp | #include "main_window/main.h"      | includes "main_window/main.h": shell may not include main_window'
  'main_window/main.cpp| #include "../files/file_module.h"  | includes "../files/file_module.h" (files/file_module.h): main_window may not include files'
  'shell/app.cpp       | #include <main_window/main.h>      | includes <main_window/main.h>: shell may not include main_window'
)
for row in "${cases[@]}"; do
  IFS='|' read -r file include said <<<"$row"
  file=$(sed 's/^ *//; s/ *$//' <<<"$file")
  include=$(sed 's/^ *//; s/ *$//' <<<"$include")
  said=$(sed 's/^ *//' <<<"$said")
  cp "$work/$file" "$work/$file.orig"
  line=$(($(wc -l <"$work/$file") + 1))
  echo "$include" >>"$work/$file"
  if out=$("$check" "$work" 2>&1); then fail "$file with '$include' passed"; fi
  expected="$file:$line: $said"
  grep -qxF "$expected" <<<"$out" || fail "expected '$expected' in: $out"
  mv "$work/$file.orig" "$work/$file"
done
echo "ok"
