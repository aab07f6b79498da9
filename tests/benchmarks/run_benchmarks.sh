#!/usr/bin/env bash
# Runs every benchmark in the program folder given and prints one table of their results; a
# *_screen_benchmark runs on a display of its own (Xvfb with a window manager).
set -euo pipefail
folder=${1:?program folder}
on_display="$(cd "$(dirname "${BASH_SOURCE[0]}")/../scripts" && pwd)/on_x_display.sh"
cd "$folder"
export QT_QPA_PLATFORM=offscreen
echo "Cores: $(nproc)"
printf '%-70s %12s %12s %10s  %s\n' benchmark "real ms" "CPU ms" iterations counters
# One run a benchmark: the CSV form refuses runs whose counters differ within one program.
for bench in ./*_benchmark; do
    run=("$bench")
    if [[ $bench == *_screen_benchmark ]]; then
        run=(bash "$on_display" "$bench")
    fi
    "$bench" --benchmark_list_tests 2>/dev/null | while read -r name; do
        "${run[@]}" --benchmark_format=csv --benchmark_filter="^$(sed 's/[][\\.^$*+?(){}|]/\\&/g' <<<"$name")\$" \
            2> >(grep -i "could not" >&2 || true) |
            awk -F, 'seen { name = $1; gsub(/"/, "", name);
                            scale = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "s" ? 1e3 : 1;
                            counters = "";
                            for (i = 11; i <= NF; ++i) {
                                if ($i != "") { counters = counters " " column[i] "=" $i }
                            }
                            printf "%-70s %12.3f %12.3f %10s %s\n", name, $3 * scale, $4 * scale, $2, counters }
                     /^name,/ { seen = 1; for (i = 1; i <= NF; ++i) { column[i] = $i; gsub(/"/, "", column[i]) } }'
    done
done
