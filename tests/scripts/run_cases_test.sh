#!/usr/bin/env bash
# The case runner tells what each case of a batch did, and the batch's status follows: failed when
# a case failed, crashed or did not run, skipped (77) when a case skipped and none of those, else
# passed. Fixed batches first, then random ones from a seed (YRK_SEED to replay one).
# Usage: run_cases_test.sh FAKE_CASES_PROGRAM
set -uo pipefail
program=$1
runner="$(cd "$(dirname "$0")" && pwd)/run_cases.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAILED: $*" >&2
    ((++failures))
}

# Runs the runner on the fake program doing KINDS (comma-separated) with the batch CASES
# (colon-separated names) behind the emulator words in EMULATOR; sets status, out and recorded.
run() {
    local kinds=$1 batch=$2
    rm -rf "$work/record"
    out=$(YRK_FAKE_CASES=$kinds YRK_CASE_RECORD="$work/record" \
        bash "$runner" "$batch" ${emulator:-} "$program" 2>&1)
    status=$?
    recorded=$(cat "$work/record"/* 2>/dev/null | sort)
}

# Checks one outcome: the record line and the printed line of the case.
expect_case() {
    local what=$1 name=$2 context=$3
    grep -qxF "$what $name" <<<"$recorded" || fail "$context: $name not recorded as $what"
    local line
    case $what in
        passed) line="" ;;
        skipped) line="case skipped: $name" ;;
        failed) line="case failed: $name" ;;
        crashed) line="case crashed \(signal [0-9]+\): $name" ;;
        notrun) line="case not run: $name" ;;
    esac
    if [[ -n $line ]]; then
        grep -qxE "$(sed 's/[.]/\\./g' <<<"$line")" <<<"$out" || fail "$context: no line '$line'"
    elif grep -qE "^case [a-z ()0-9]+: $name\$" <<<"$out"; then
        fail "$context: $name passed yet was named"
    fi
}

emulator=""

run "pass,skip,pass" "Fake.Case0:Fake.Case1:Fake.Case2"
((status == 77)) || fail "a skip among passes: status $status, not 77"
expect_case skipped Fake.Case1 "a skip among passes"
expect_case passed Fake.Case2 "a skip among passes"

run "skip,fail,pass" "Fake.Case0:Fake.Case1:Fake.Case2"
((status == 1)) || fail "a failure beside a skip: status $status, not 1"
expect_case skipped Fake.Case0 "a failure beside a skip"
expect_case failed Fake.Case1 "a failure beside a skip"

run "pass,crash,skip,pass,crash,pass" \
    "Fake.Case0:Fake.Case1:Fake.Case2:Fake.Case3:Fake.Case4:Fake.Case5"
((status == 1)) || fail "crashes: status $status, not 1"
expect_case crashed Fake.Case1 "crashes"
expect_case skipped Fake.Case2 "crashes"
expect_case passed Fake.Case3 "crashes"
expect_case crashed Fake.Case4 "crashes"
expect_case passed Fake.Case5 "crashes"

run "pass" "Fake.Case0:Fake.Gone"
((status == 1)) || fail "a case the program lacks: status $status, not 1"
expect_case notrun Fake.Gone "a case the program lacks"

# A failure outside the cases (as a sanitizer's report at exit gives) fails the batch.
emulator="$work/fails_after"
printf '#!/usr/bin/env bash\n"$@"\nexit 5\n' >"$emulator"
chmod +x "$emulator"
run "pass,skip" "Fake.Case0:Fake.Case1"
((status == 1)) || fail "a failure after the cases: status $status, not 1"
expect_case skipped Fake.Case1 "a failure after the cases"
grep -qxF "the program failed beyond its cases: status 5" <<<"$out" ||
    fail "a failure after the cases is not told"
emulator=""

# Random batches: random kinds in a random order, a random part of them (and now and then a case
# the program lacks) as the batch, behind an emulator or not.
seed=${YRK_SEED:-20261217}
RANDOM=$seed
kinds_of=(pass skip fail crash)
for round in $(seq 30); do
    n=$((RANDOM % 7 + 1))
    kinds=()
    for ((i = 0; i < n; ++i)); do
        kinds+=("${kinds_of[RANDOM % 4]}")
    done
    batch=()
    for ((i = 0; i < n; ++i)); do
        ((RANDOM % 4)) && batch+=("Fake.Case$i")
    done
    ((RANDOM % 6 == 0)) && batch+=("Fake.Gone$round")
    ((${#batch[@]})) || batch=("Fake.Case0")
    # The batch in a random order: the program runs its cases in its own order all the same.
    for ((i = ${#batch[@]} - 1; i > 0; --i)); do
        j=$((RANDOM % (i + 1)))
        t=${batch[i]}
        batch[i]=${batch[j]}
        batch[j]=$t
    done
    emulator=""
    ((RANDOM % 2)) && emulator="env YRK_EMULATED=1"
    context="seed $seed round $round: kinds $(IFS=,; echo "${kinds[*]}"), batch $(IFS=:; echo "${batch[*]}")"
    run "$(IFS=,; echo "${kinds[*]}")" "$(IFS=:; echo "${batch[*]}")"
    bad=0 skipped=0
    for name in "${batch[@]}"; do
        i=${name#Fake.Case}
        if [[ $name == Fake.Gone* ]]; then
            what=notrun
        else
            case ${kinds[i]} in
                pass) what=passed ;;
                skip) what=skipped ;;
                fail) what=failed ;;
                crash) what=crashed ;;
            esac
        fi
        expect_case "$what" "$name" "$context"
        case $what in
            skipped) ((++skipped)) ;;
            failed | crashed | notrun) ((++bad)) ;;
        esac
    done
    (($(wc -l <<<"$recorded") == ${#batch[@]})) || fail "$context: the record holds other cases"
    if ((bad)); then
        want=1
    elif ((skipped)); then
        want=77
    else
        want=0
    fi
    ((status == want)) || fail "$context: status $status, not $want"
done

if ((failures)); then
    echo "$failures checks failed" >&2
    exit 1
fi
echo "the case runner passed every check (seed $seed)"
