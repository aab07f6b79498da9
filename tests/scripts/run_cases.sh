#!/usr/bin/env bash
# Runs GoogleTest cases of one program in one process and tells what each case did. After a case
# ends its process (a signal, a sanitizer's report, an exit), the cases after it run in a new
# process. Prints a line for each case that did not pass, and exits 1 when a case failed, ended
# its process or did not run, or the program failed beyond its cases; else 77 (the test's
# SKIP_RETURN_CODE) when a case skipped; else 0.
# With YRK_CASE_RECORD naming a folder, writes there a file with a line "outcome name" per case
# (outcome: passed, skipped, failed, crashed or notrun).
# Usage: run_cases.sh CASES COMMAND...  (CASES: full case names joined by ':'; COMMAND: the
# program, behind its emulator if any, and its own options)
set -uo pipefail

skip_status=77
IFS=: read -r -a cases <<<"$1"
shift

declare -A outcome=()
for name in "${cases[@]}"; do
    outcome[$name]="notrun"
done
declare -A crash_how=()

record=""
if [[ -n ${YRK_CASE_RECORD:-} ]]; then
    mkdir -p "$YRK_CASE_RECORD"
    record=$(mktemp "$YRK_CASE_RECORD/cases-XXXXXX")
fi
write_record() {
    [[ -n $record ]] || return 0
    local name
    for name in "${cases[@]}"; do
        printf '%s %s\n' "${outcome[$name]}" "$name"
    done >"$record.new" && mv "$record.new" "$record"
}
write_record

log=$(mktemp)
trap 'rm -f "$log"' EXIT

# What gtest prints as a case starts and ends; the name is the first word after the bracket.
run_line='\[ RUN      \] ([^ ]+)'
end_line='\[ +(OK|SKIPPED|FAILED) +\] ([^ ,]+)( |,)'

program_failed=""
remaining=("${cases[@]}")
while ((${#remaining[@]})); do
    filter=$(IFS=:; echo "${remaining[*]}")
    "$@" "--gtest_filter=$filter" --gtest_color=no 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    current=""
    started_any=""
    failed_any=""
    while IFS= read -r line; do
        if [[ $line =~ $run_line ]]; then
            name=${BASH_REMATCH[1]}
            # A name outside these cases is a child program's output, not a case of this run.
            if [[ ${outcome[$name]:-} == notrun ]]; then
                current=$name
                started_any=1
                outcome[$name]="started"
            fi
        elif [[ -n $current && $line =~ $end_line && ${BASH_REMATCH[2]} == "$current" ]]; then
            case ${BASH_REMATCH[1]} in
                OK) outcome[$current]="passed" ;;
                SKIPPED) outcome[$current]="skipped" ;;
                FAILED)
                    outcome[$current]="failed"
                    failed_any=1
                    ;;
            esac
            current=""
        fi
    done < <(cat "$log"; echo)
    if [[ -n $current ]]; then
        if ((status > 128)); then
            how="signal $((status - 128))"
        else
            how="status $status"
        fi
        outcome[$current]="crashed"
        crash_how[$current]=$how
    elif ((status != 0)) && [[ -z $failed_any ]]; then
        # No case failed or ended the process, yet the program failed: a failure outside the
        # cases (a sanitizer's report at exit, a failing set-up or tear-down of the whole program,
        # or its emulator's).
        program_failed+=" status $status"
        [[ -n $started_any ]] || program_failed+=" before any case"
    fi
    next=()
    for name in "${remaining[@]}"; do
        [[ ${outcome[$name]} == notrun ]] && next+=("$name")
    done
    write_record
    # Only a case that ended its process leaves the others for a new one.
    [[ -n $current ]] || break
    remaining=("${next[@]}")
done

declare -A count=([passed]=0 [skipped]=0 [failed]=0 [crashed]=0 [notrun]=0)
echo
for name in "${cases[@]}"; do
    what=${outcome[$name]}
    ((++count[$what]))
    case $what in
        skipped) echo "case skipped: $name" ;;
        failed) echo "case failed: $name" ;;
        crashed) echo "case crashed (${crash_how[$name]}): $name" ;;
        notrun) echo "case not run: $name" ;;
    esac
done
echo "cases: ${count[passed]} passed, ${count[failed]} failed, ${count[crashed]} crashed," \
    "${count[skipped]} skipped, ${count[notrun]} not run"
if [[ -n $program_failed ]]; then
    echo "the program failed beyond its cases:$program_failed"
fi

if [[ -n $program_failed ]] || ((count[failed] + count[crashed] + count[notrun] > 0)); then
    exit 1
fi
if ((count[skipped] > 0)); then
    exit "$skip_status"
fi
exit 0
