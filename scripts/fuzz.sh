#!/usr/bin/env bash
# Runs every fuzz target of a libFuzzer build for a set time, seeded with the stock files and the
# saved corpus; new inputs go to <build>/fuzz-corpus/<target>, crashes to <build>/fuzz-crashes.
# Usage: scripts/fuzz.sh <build folder> <seconds per target> [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
shift 2
stock="$build/bin"
corpus="tests/fuzz/corpus"

# The stock files that seed each target.
seeds_of() {
  case "$1" in
    scenario_editor | scenario_game | legacy_scenario) find "$stock/scenarios" -maxdepth 1 -type f ;;
    chart) find "$stock/symbol sets" -maxdepth 1 -iname '*.tec' ;;
    presets) find "$stock/symbol sets" -maxdepth 1 -iname '*.pst' ;;
    symbol_control_file) find "$stock/symbol sets" -maxdepth 1 \( -iname '*.yts' -o -iname '*.yus' \) ;;
    symbol_sheet | bmp) find "$stock" -iname '*.bmp' -size -64k | head -20 ;;
    png) find "$stock" -iname '*.png' -size -64k | head -20 ;;
    jpeg) find "$stock" \( -iname '*.jpg' -o -iname '*.jpeg' \) -size -64k | head -20 ;;
    wav) find "$stock" -iname '*.wav' -size -64k | head -10 ;;
    preferences) find "$stock/sys defs" -maxdepth 1 -type f 2>/dev/null || true ;;
    recent_lists) find "$stock" -maxdepth 1 -iname '*.lst' ;;
  esac
}

targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -printf '%f\n' | sed 's/^fuzz_//' | sort)
fi

mkdir -p "$build/fuzz-crashes"
for t in "${targets[@]}"; do
  work="$build/fuzz-corpus/$t"
  seeds="$build/fuzz-seeds/$t"
  mkdir -p "$work" "$seeds" "$corpus/$t"
  while IFS= read -r f; do
    [[ -n "$f" ]] && cp "$f" "$seeds/"
  done < <(seeds_of "$t")
  echo "== $t: ${seconds}s"
  YRK_STOCK_FOLDER="$stock" QT_QPA_PLATFORM=offscreen \
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="$build/fuzz-crashes/$t-" -print_final_stats=1 \
    "$work" "$corpus/$t" "$seeds" 2>&1 | grep -E '^(==|#[0-9]+ +DONE|SUMMARY|stat::number_of_executed_units|artifact_prefix|Test unit written)' || true
done
ls "$build/fuzz-crashes"
