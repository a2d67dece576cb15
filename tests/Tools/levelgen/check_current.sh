#!/usr/bin/env bash
# Runs the level generator into a scratch folder and compares every file it writes with
# the checked-in one. usage: check_current.sh PYTHON3 SOURCE_DIR
set -u
python=$1 src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$python" "$src/Tools/levelgen/levels.py" --out "$out" || exit 1
status=0
while IFS= read -r -d '' f; do
    rel=${f#"$out"/}
    if ! cmp -s "$f" "$src/$rel"; then
        echo "$rel differs from what Tools/levelgen/levels.py writes; rerun it"
        status=1
    fi
done < <(find "$out" -type f -print0)
[[ $status -eq 0 ]] && echo "levelgen: $(find "$out" -type f | wc -l) files current"
exit $status
