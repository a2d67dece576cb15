#!/usr/bin/env bash
# Runs the real program several times in a row with one shared data folder (a player
# quitting and starting again), checking each run.
# usage: run_sequence.sh [--prefs FILE] ELVES RUN [RUN ...] -- [elves args...]
#   --prefs FILE: the preference store the first run starts from (prefs.json text).
#   A RUN is a play script, checked by the expectation file beside it (NAME.expect for
#   NAME.script, see check_expect.py), or an .expect file whose `script` line names the
#   script (so one script can be checked differently in a later run). ${OUT} in a script
#   stands for that run's own output folder; `prefs` checks read the shared data folder.
# older form of a RUN: SCRIPT EXIT PATTERNS. PATTERNS is a list separated by ";;"; each is
#   TEXT (must appear in the run's output, its files or the data folder's prefs.json),
#   FILE=>TEXT (must appear in that file of the run's folder) or FILE@OBJECT=>TEXT (must
#   appear in the entry of object path OBJECT of that state dump, e.g.
#   'win.json@HUD=>"interactable": false'). An expectation file beside it is checked too.
set -u
here=$(dirname "$0")
prefs=""
if [[ "$1" == "--prefs" ]]; then
    prefs=$2
    shift 2
fi
elves=$1
shift
runs=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
    if [[ $# -ge 3 && "$2" =~ ^[0-9]+$ ]]; then
        runs+=("$1" "$2" "$3")
        shift 3
    else
        runs+=("$1" "" "")
        shift
    fi
done
[[ $# -gt 0 ]] && shift
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
if [[ -n "$prefs" ]]; then
    mkdir -p "$root/data"
    cp "$prefs" "$root/data/prefs.json"
fi
n=0
for ((i = 0; i < ${#runs[@]}; i += 3)); do
    script=${runs[i]} expected=${runs[i + 1]} patterns=${runs[i + 2]}
    expect="${script%.*}.expect"
    n=$((n + 1))
    if [[ -z "$expected" ]]; then
        if [[ ! -f "$expect" ]]; then
            echo "run $n: no expectation file $expect"
            exit 1
        fi
        script=$(python3 "$here/check_expect.py" --script "$expect") || exit 1
    fi
    out="$root/run$n"
    mkdir -p "$out"
    sed "s|\${OUT}|$out|g" "$script" > "$out/run.script"
    "$elves" --headless --data-dir "$root/data" --log "$out/log.txt" --script "$out/run.script" \
        "$@" > "$out/stdout.txt" 2>&1
    code=$?
    echo "--- run $n ($(basename "$script")): exit $code"
    cat "$out/stdout.txt"
    if [[ -f "$expect" ]]; then
        python3 "$here/check_expect.py" "$expect" "$out" "$root/data" "$code" || exit 1
    fi
    [[ -z "$expected" ]] && continue
    if [[ $code -ne $expected ]]; then
        echo "run $n: exit code $code, expected $expected"
        exit 1
    fi
    IFS=$'\n' read -r -d '' -a list < <(printf '%s' "$patterns" | sed 's/;;/\n/g'; printf '\0')
    for p in "${list[@]}"; do
        [[ -z "$p" ]] && continue
        if [[ "$p" == *"@"*"=>"* && "${p%%=>*}" == *"@"* ]]; then
            lhs=${p%%=>*} text="${p#*=>}"
            file="$out/${lhs%%@*}" object="${lhs#*@}"
            # A dump lists objects as blocks at four spaces; print the one with that path.
            block=$(awk -v want="\"path\": \"$object\"," '
                /^    \{/ { buf = ""; inside = 1 }
                inside { buf = buf $0 "\n" }
                inside && index($0, want) { found = 1 }
                /^    \}/ { if (found) { printf "%s", buf; exit } inside = 0 }' "$file" 2>/dev/null)
            if [[ -z "$block" ]]; then
                echo "run $n: $(basename "$file") has no object $object"
                exit 1
            fi
            if ! grep -qF -- "$text" <<< "$block"; then
                echo "run $n: $(basename "$file") object $object lacks: $text"
                exit 1
            fi
        elif [[ "$p" == *"=>"* ]]; then
            file="$out/${p%%=>*}" text="${p#*=>}"
            if ! grep -qF -- "$text" "$file" 2>/dev/null; then
                echo "run $n: $(basename "$file") lacks: $text"
                exit 1
            fi
        elif ! grep -qF -- "$p" "$out"/*.txt "$out"/*.json "$root"/data/prefs.json 2>/dev/null; then
            echo "run $n: output lacks: $p"
            exit 1
        fi
    done
done
exit 0
