#!/usr/bin/env bash
# Checks the layer order from the sources alone (no build): a file includes only headers of its
# own layer and the layers below it. Exits non-zero naming each file, line and include that reaches
# up. Every include that names a file of the tree counts, in quotes or angle brackets, with its
# `.` and `..` resolved; one that names no file here (<QString>, <vector>) is a system header.
#   scripts/check-layers.sh [ROOT]     ROOT defaults to the repository holding this script.
set -euo pipefail

# The layers from the bottom up, and the path each source belongs to by its longest prefix.
# A source or header that no line maps is an error, so that a new folder gets its place here.
ORDER=(core widgets rules shell main_window files app top)
LAYERS='
platform/core/           core
platform/widgets/        widgets
rules/                   rules
shell/                   shell
main_window/             main_window
files/                   files
app/                     app
bench/                   top
desktop/                 top
docs/                    top
resources/               top
tests/                   top
'

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# The sources, without build trees and the repository's own files.
mapfile -t sources < <(find . -mindepth 1 -type d \( -name '.*' -o -name 'build*' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)

failed=0
# One pass over every source: the layer of each file and of each header it includes; generated
# files and system headers are no layer's. As the compiler looks: a quoted include beside the
# including file first, then from the root (the one include path of the tree); an angle-bracket
# one from the root only.
printf '%s\n' "${sources[@]}" | awk -v table="$LAYERS" -v order="${ORDER[*]}" '
  function layer_of(p,    i, best, l) {
    best = 0; l = ""
    for (i = 1; i <= n; i++)
      if (index(p, prefix[i]) == 1 && length(prefix[i]) > best) { best = length(prefix[i]); l = name[i] }
    return l
  }
  function dir_of(p) { return sub(/\/[^\/]*$/, "", p) ? p : "" }
  # The path from the root with "." and ".." taken out; "" for one that leaves the root.
  function normal(p,    parts, k, i, out, depth) {
    k = split(p, parts, "/"); depth = 0
    for (i = 1; i <= k; i++) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == "..") { if (depth == 0) return ""; depth--; continue }
      out[++depth] = parts[i]
    }
    p = ""
    for (i = 1; i <= depth; i++) p = p (i > 1 ? "/" : "") out[i]
    return p
  }
  BEGIN {
    k = split(order, o, " ")
    for (i = 1; i <= k; i++) rank[o[i]] = i
    m = split(table, rows, "\n")
    for (i = 1; i <= m; i++) {
      if (split(rows[i], col, " ") != 2) continue
      if (!(col[2] in rank)) { print "check-layers.sh: unknown layer " col[2] " in the table"; broken = 1 }
      n++; prefix[n] = col[1]; name[n] = col[2]
    }
  }
  { files[++count] = $0; known[$0] = 1 }
  END {
    if (broken) exit 2
    failed = 0
    for (j = 1; j <= count; j++) {
      f = files[j]
      from = layer_of(f)
      if (from == "") { print f ": no layer in scripts/check-layers.sh for this file"; failed = 1; continue }
      d = dir_of(f)
      line = 0
      while ((getline text < f) > 0) {
        line++
        if (!match(text, /^[ \t]*#[ \t]*include[ \t]*("[^"]+"|<[^>]+>)/)) continue
        written = substr(text, RSTART, RLENGTH); sub(/^[^"<]*/, "", written)
        inc = substr(written, 2, length(written) - 2)
        target = ""
        if (substr(written, 1, 1) == "\"" && d != "") target = normal(d "/" inc)
        if (!(target in known)) target = normal(inc)
        if (!(target in known)) continue
        shown = written (target == inc ? "" : " (" target ")")
        to = layer_of(target)
        if (to == "") {
          print f ":" line ": includes " shown ", which no layer in scripts/check-layers.sh holds"
          failed = 1
        } else if (rank[to] > rank[from]) {
          print f ":" line ": includes " shown ": " from " may not include " to
          failed = 1
        }
      }
      close(f)
    }
    exit failed
  }' || failed=$?

if [ "$failed" -ne 0 ]; then
  echo "check-layers.sh: the order is ${ORDER[*]} (a layer includes its own and lower ones)" >&2
  exit "$failed"
fi
