#!/usr/bin/env bash
# Runs the real program once per line of a table and expects each run to be refused with
# exit code 2 and one line of explanation (never a crash, a hang or a silent run).
# usage: refuse_each.sh ELVES script|options TABLE [elves args...]
#   script:  each table line is one play-script line; the refusal names the script line
#   options: each table line is a command line (words split on blanks); usage is printed
# Lines starting with '#' and blank lines in the table are skipped.
set -u
elves=$1 mode=$2 table=$3
shift 3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
while IFS= read -r entry || [[ -n $entry ]]; do
    [[ -z $entry || $entry == \#* ]] && continue
    if [[ $mode == script ]]; then
        printf '%s\n' "$entry" > "$out/run.script"
        timeout 60 "$elves" --headless --data-dir "$out/data" --script "$out/run.script" "$@" \
            > "$out/stdout.txt" 2>&1
        code=$?
        want="run.script:1:"
    else
        # shellcheck disable=SC2086
        timeout 60 "$elves" --headless --data-dir "$out/data" $entry "$@" > "$out/stdout.txt" 2>&1
        code=$?
        want="usage: elves"
    fi
    if [[ $code -ne 2 ]] || ! grep -qF -- "$want" "$out/stdout.txt"; then
        echo "NOT REFUSED ($code): $entry"
        cat "$out/stdout.txt"
        failed=1
    else
        echo "refused: $entry -> $(grep -m1 'elves:' "$out/stdout.txt")"
    fi
done < "$table"
exit $failed
