#!/usr/bin/env bash
# Plays one level from its start through the real program, as a player would, and checks
# how it ended.
# usage: run_play.sh ELVES SCRIPT OUTCOME [elves args...]
#   OUTCOME is the log line the level must have ended with ("任务完成！" won, "任务失败！"
#   lost). The script keeps its own name, so a failure names the level, line and step.
#   Scripts dump ${OUT}/start.json when the level begins and ${OUT}/end.json at its end;
#   the game time between the two is printed.
set -u
elves=$1 script=$2 outcome=$3
shift 3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
name=$(basename "$script")
sed "s|\${OUT}|$out|g" "$script" > "$out/$name"
"$elves" --headless --data-dir "$out/data" --log "$out/log.txt" --script "$out/$name" "$@" \
    > "$out/stdout.txt" 2>&1
code=$?
if [[ $code -ne 0 ]]; then
    tail -3 "$out/stdout.txt"
    echo "$name: exit code $code"
    exit 1
fi
if ! grep -qF -- "$outcome" "$out/log.txt"; then
    echo "$name: the level did not end with $outcome"
    exit 1
fi
time_of() { grep -m1 -o '"time": [0-9.]*' "$1" 2>/dev/null | grep -o '[0-9.]*$'; }
start=$(time_of "$out/start.json") end=$(time_of "$out/end.json")
if [[ -n "$start" && -n "$end" ]]; then
    awk -v s="$start" -v e="$end" -v n="$name" -v o="$outcome" \
        'BEGIN { printf "%s: %s after %.1f s of game time\n", n, o, e - s }'
else
    echo "$name: $outcome"
fi
exit 0
