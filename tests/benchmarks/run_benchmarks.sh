#!/usr/bin/env bash
# Runs every benchmark in the program folder given and prints one table of their results.
set -euo pipefail
folder=${1:?program folder}
cd "$folder"
export QT_QPA_PLATFORM=offscreen
echo "Cores: $(nproc)"
printf '%-70s %12s %12s %10s\n' benchmark "real ms" "CPU ms" iterations
# One run a benchmark: the CSV form refuses runs whose counters differ within one program.
for bench in ./*_benchmark; do
    "$bench" --benchmark_list_tests 2>/dev/null | while read -r name; do
        "$bench" --benchmark_format=csv --benchmark_filter="^$(sed 's/[][\\.^$*+?(){}|]/\\&/g' <<<"$name")\$" \
            2> >(grep -i "could not" >&2 || true) |
            awk -F, 'seen { name = $1; gsub(/"/, "", name);
                            scale = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "s" ? 1e3 : 1;
                            printf "%-70s %12.3f %12.3f %10s\n", name, $3 * scale, $4 * scale, $2 }
                     /^name,/ { seen = 1 }'
    done
done
