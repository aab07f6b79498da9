#!/usr/bin/env bash
# The include-graph check passes a tree that keeps the graph and names each include that breaks it.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_include_graph.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() {  # file, then its lines
  local file=$1
  shift
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$@" >"$tree/$file"
}

put scenario/a.cpp '#include "scenario/a.h"' '#include "platform/core/paths.h"' '#include <vector>'
put battle/b.cpp '#include "scenario/a.h"'
put battle/state/s.cpp '#include "battle/state/s.h"' '#include "scenario/a.h"'
put battle/rules/r.cpp '#include "battle/state/s.h"'
put battle/orders/o.cpp '#include "battle/rules/r.h"' '#include "battle/state/s.h"'
put battle/files/f.cpp '#include "battle/rules/r.h"' '#include "battle/state/s.h"'
put turns/c.cpp '#include "battle/b.h"' '#include "battle/orders/o.h"' '#include "battle/files/f.h"'
put turns/turn_cycle.cpp '#include "turns/turn_cycle.h"' '#include "turns/netplay/n.h"' '#include "turns/battle_over.h"'
put turns/netplay/n.cpp '#include "turns/netplay/n.h"' '#include "turns/battle_over.h"' '#include "battle/b.h"'
put turns/segment_replay.cpp '#include "turns/segment_replay.h"' '#include "turns/segment_checks.h"'
put display/d.cpp '#include "scenario/a.h"'
put game_window/e.cpp '#include "display/d.h"' '#include "turns/c.h"'
put editor_window/f.cpp '#include "symbol_editor/g.h"' '#include "display/d.h"'
put symbol_editor/g.cpp '#include "display/d.h"' '#include "scenario/a.h"'
put docs/game_pictures.cpp '#include "docs/guide_pictures.h"' '#include "game_window/e.h"' '#include "turns/c.h"'
put docs/editor_pictures.cpp '#include "docs/guide_pictures.h"' '#include "editor_window/f.h"'
if ! bash "$check" "$tree"; then
  echo "FAIL: a tree that keeps the graph was refused" >&2
  exit 1
fi

put scenario/bad.cpp '#include "battle/b.h"'
put display/bad.cpp '#include "game_window/e.h"'
put editor_window/bad.h '  #  include "game_window/e.h"'
put game_window/bad.cpp '#include "editor_window/f.h"'
put symbol_editor/bad.cpp '#include "editor_window/f.h"'
put turns/bad.cpp '#include "game_window/e.h"'
put platform/core/bad.cpp '#include "platform/qt/sound.h"'
put docs/game_pictures.cpp '#include "game_window/e.h"' '#include "editor_window/f.h"'
put docs/editor_pictures.cpp '#include "editor_window/f.h"' '#include "game_window/e.h"'
put docs/make_guide.cpp '#include "game_window/e.h"'
put battle/state/bad.cpp '#include "battle/rules/r.h"'
put battle/rules/bad.cpp '#include "battle/orders/o.h"'
put battle/files/bad.cpp '#include "battle/orders/o.h"'
put battle/orders/bad.cpp '#include "battle/files/f.h"'
put turns/netplay/bad.cpp '#include "turns/turn_cycle.h"'
put turns/battle_over.h '#include "turns/netplay/n.h"'
if out=$(bash "$check" "$tree" 2>/dev/null); then
  echo "FAIL: includes against the graph passed" >&2
  exit 1
fi
status=0
for expected in 'scenario/bad.cpp:1: #include "battle/b.h"' 'display/bad.cpp:1: #include "game_window/e.h"' \
  'editor_window/bad.h:1:   #  include "game_window/e.h"' 'game_window/bad.cpp:1: #include "editor_window/f.h"' \
  'symbol_editor/bad.cpp:1: #include "editor_window/f.h"' 'turns/bad.cpp:1: #include "game_window/e.h"' \
  'platform/core/bad.cpp:1: #include "platform/qt/sound.h"' \
  'docs/game_pictures.cpp:2: #include "editor_window/f.h"' 'docs/editor_pictures.cpp:2: #include "game_window/e.h"' \
  'docs/make_guide.cpp:1: #include "game_window/e.h"' 'battle/state/bad.cpp:1: #include "battle/rules/r.h"' \
  'battle/rules/bad.cpp:1: #include "battle/orders/o.h"' 'battle/files/bad.cpp:1: #include "battle/orders/o.h"' \
  'battle/orders/bad.cpp:1: #include "battle/files/f.h"' 'turns/netplay/bad.cpp:1: #include "turns/turn_cycle.h"' \
  'turns/battle_over.h:1: #include "turns/netplay/n.h"'; do
  if ! grep -qF "$expected" <<<"$out"; then
    echo "FAIL: not reported: $expected" >&2
    status=1
  fi
done
if [[ $(grep -c . <<<"$out") -ne 16 ]]; then
  echo "FAIL: expected 16 offending includes, got:" >&2
  echo "$out" >&2
  status=1
fi
exit "$status"
