#!/usr/bin/env bash
# Fails when a source file includes a project header from a folder its library may not use, so
# that the library graph runs one way. Prints each offending include as file:line: include.
# Usage: scripts/check_include_graph.sh [root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The parts of the turn sequence that net play uses; they use no net play and no turn cycle, so
# that turns/netplay sits between them and the rest of turns/.
segment_rules="turns/battle_over turns/segment_checks turns/segment_replay turns/turn_flags"

# A source folder (or file, or a file's name without its extension, standing for its header and
# source), then the folders (or headers, named so) its includes may come from; the first rule
# whose folder holds a file is the one that applies to it.
rules=(
  "platform/core: platform/core"
  "platform/qt: platform/qt platform/core"
  "scenario: scenario platform"
  "battle/state: battle/state scenario platform"
  "battle/rules: battle/rules battle/state scenario platform"
  "battle/orders: battle/orders battle/rules battle/state scenario platform"
  "battle/files: battle/files battle/rules battle/state scenario platform"
  "battle: battle scenario platform"
  "turns/netplay: turns/netplay $segment_rules battle scenario platform"
)
for part in $segment_rules; do
  rules+=("$part: $segment_rules battle scenario platform")
done
rules+=(
  "turns: turns battle scenario platform"
  "display: display scenario platform"
  "game_window: game_window display turns battle scenario platform"
  "symbol_editor: symbol_editor display scenario platform"
  "editor_window: editor_window symbol_editor display scenario platform"
  "data: data display scenario platform"
  "programs/yarrowick_main.cpp: game_window"
  "programs/cwr_main.cpp: editor_window"
  "docs/game_pictures.cpp: docs game_window display turns battle scenario platform"
  "docs/editor_pictures.cpp: docs editor_window symbol_editor display scenario platform"
  "docs: docs"
)

# Top folders whose headers are project headers.
project="platform|scenario|battle|turns|display|game_window|editor_window|symbol_editor|data|programs|docs|tests"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sort)
fi
((${#files[@]})) || exit 0
printf '%s\n' "${rules[@]}" | awk -v project="$project" '
  # The rules come first on standard input, one "folder: allowed..." a line.
  FILENAME == "-" {
    n++
    folder[n] = substr($1, 1, length($1) - 1)
    allowed[n] = ""
    for (i = 2; i <= NF; i++) allowed[n] = allowed[n] (i > 2 ? " " : "") $i
    next
  }
  FNR == 1 {
    rule = 0
    stem = FILENAME
    sub(/\.[^.\/]*$/, "", stem)
    for (r = 1; r <= n; r++) {
      if (FILENAME == folder[r] || stem == folder[r] || index(FILENAME, folder[r] "/") == 1) { rule = r; break }
    }
  }
  rule && match($0, "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(" project ")/[^\"]*\"") {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    ok = 0
    m = split(allowed[rule], dirs, " ")
    for (d = 1; d <= m; d++) if (index(target, dirs[d] "/") == 1 || target == dirs[d] ".h") { ok = 1; break }
    if (!ok) {
      printf "%s:%d: %s  (%s may include: %s)\n", FILENAME, FNR, $0, folder[rule], allowed[rule]
      bad = 1
    }
  }
  END {
    if (bad) {
      print "Includes above run against the library graph; move the code to where it belongs." > "/dev/stderr"
      exit 1
    }
  }
' - "${files[@]}"
