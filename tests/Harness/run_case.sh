#!/usr/bin/env bash
# Runs one scripted play-through of the real program.
# usage: run_case.sh ELVES SCRIPT EXPECTED_EXIT GREP_OUTPUT [elves args...]
#   ${OUT} in the script stands for a fresh output folder; GREP_OUTPUT (may be empty) must
#   appear in the program's output or in a file it wrote there.
set -u
elves=$1 script=$2 expected=$3 pattern=$4
shift 4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sed "s|\${OUT}|$out|g" "$script" > "$out/run.script"
"$elves" --headless --data-dir "$out/data" --log "$out/log.txt" --script "$out/run.script" "$@" \
    > "$out/stdout.txt" 2>&1
code=$?
cat "$out/stdout.txt"
if [[ $code -ne $expected ]]; then
    echo "exit code $code, expected $expected"
    exit 1
fi
if [[ -n "$pattern" ]] && ! grep -rqF -- "$pattern" "$out"/*.txt "$out"/*.json 2>/dev/null; then
    echo "output lacks: $pattern"
    exit 1
fi
exit 0
