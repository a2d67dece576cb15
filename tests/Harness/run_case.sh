#!/usr/bin/env bash
# Runs one scripted play-through of the real program and checks it.
# usage: run_case.sh ELVES SCRIPT [-- elves args...]
#   The checks are in the expectation file beside the script (NAME.expect for NAME.script,
#   see check_expect.py); SCRIPT may also name an .expect file whose `script` line names
#   the script. ${OUT} in the script stands for a fresh output folder.
# older form: run_case.sh ELVES SCRIPT EXPECTED_EXIT GREP_OUTPUT [elves args...]
#   GREP_OUTPUT (may be empty) must appear in the program's output or in a file it wrote;
#   an expectation file beside the script is checked too.
set -u
here=$(dirname "$0")
elves=$1 script=$2
shift 2
expect="${script%.*}.expect"
expected="" pattern=""
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then
    expected=$1 pattern=$2
    shift 2
else
    [[ $# -gt 0 && "$1" == "--" ]] && shift
    if [[ ! -f "$expect" ]]; then
        echo "no expectation file $expect"
        exit 1
    fi
    script=$(python3 "$here/check_expect.py" --script "$expect") || exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sed "s|\${OUT}|$out|g" "$script" > "$out/run.script"
"$elves" --headless --data-dir "$out/data" --log "$out/log.txt" --script "$out/run.script" "$@" \
    > "$out/stdout.txt" 2>&1
code=$?
cat "$out/stdout.txt"
if [[ -n "$expected" ]]; then
    if [[ $code -ne $expected ]]; then
        echo "exit code $code, expected $expected"
        exit 1
    fi
    if [[ -n "$pattern" ]] && ! grep -rqF -- "$pattern" "$out"/*.txt "$out"/*.json 2>/dev/null; then
        echo "output lacks: $pattern"
        exit 1
    fi
fi
if [[ -f "$expect" ]]; then
    python3 "$here/check_expect.py" "$expect" "$out" "$out/data" "$code" || exit 1
fi
exit 0
