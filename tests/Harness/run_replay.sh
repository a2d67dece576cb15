#!/usr/bin/env bash
# Records a scripted session with --record, replays the record, and checks that both runs
# end in the same state (their final dumps are the same text).
# usage: run_replay.sh ELVES SCRIPT EXPECT_TEXT [elves args...]
#   EXPECT_TEXT must appear in the first run's final dump (the session did what it should).
set -u
elves=$1 script=$2 expect=$3
shift 3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$elves" --headless --data-dir "$out/data1" --log "$out/log1.txt" --script "$script" \
    --record "$out/record.script" --dump "$out/first.json" "$@" > "$out/out1.txt" 2>&1
code=$?
[[ $code -eq 0 ]] || { cat "$out/out1.txt"; echo "recording run: exit $code"; exit 1; }
grep -qF -- "$expect" "$out/first.json" || { echo "the session did not reach: $expect"; exit 1; }
echo "--- the record"
cat "$out/record.script"
"$elves" --headless --data-dir "$out/data2" --log "$out/log2.txt" --script "$out/record.script" \
    --dump "$out/replay.json" "$@" > "$out/out2.txt" 2>&1
code=$?
[[ $code -eq 0 ]] || { cat "$out/out2.txt"; echo "replay: exit $code"; exit 1; }
if ! cmp -s "$out/first.json" "$out/replay.json"; then
    diff "$out/first.json" "$out/replay.json" | head -40
    echo "the replay ended in another state"
    exit 1
fi
exit 0
