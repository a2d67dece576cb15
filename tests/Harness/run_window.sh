#!/usr/bin/env bash
# Plays a script through the real program in a real window, on a private X server (Xvfb on
# a display number it picks itself), while this shell acts as the player's hands and eyes.
# usage: run_window.sh ELVES PNGCMP SCREEN SCRIPT EXPECTED_EXIT [STEP...] [-- elves args...]
#   SCREEN is the X screen size (1280x720). ${OUT} in the script and in the elves args is
#   the run's folder.
#   STEPs run in order while the game runs:
#     file:NAME     wait until ${OUT}/NAME exists (the script wrote it)
#     log:TEXT      wait until the game's log holds TEXT
#     key:KEY       press KEY in the game window (xdotool key names: F12, F11, Return)
#     close         destroy the game window from outside, as another program could
#   and after the run:
#     same:A:B      pictures ${OUT}/A and B look alike (B = "screenshot": the first F12
#                   file, "last_screenshot": the last one)
#     size:A:WxH    picture ${OUT}/A is W x H pixels
#     has:TEXT      the log holds TEXT
#     in:FILE:TEXT  ${OUT}/FILE (a dump the script wrote) holds TEXT
#     exists:FILE   ${OUT}/FILE was written
# The run fails on any "[error]" line of the log. ELVES_KEEP_RUN=DIR keeps the run's folder.
set -u
elves=$1 pngcmp=$2 screen=$3 script=$4 expected=$5
shift 5
steps=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
    steps+=("$1")
    shift
done
[[ $# -gt 0 ]] && shift
out=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
    [[ -n "$gpid" ]] && kill "$gpid" 2>/dev/null
    [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null
    [[ -n "${ELVES_KEEP_RUN:-}" ]] && mkdir -p "$ELVES_KEEP_RUN" && cp -r "$out"/. "$ELVES_KEEP_RUN"
    rm -rf "$out"
}
trap cleanup EXIT
fail() {
    echo "window run: $*"
    echo "--- log"
    cat "$out/log.txt" 2>/dev/null
    exit 1
}

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$out/display" 2>"$out/xvfb.txt" &
xpid=$!
for _ in $(seq 100); do
    [[ -s "$out/display" ]] && break
    sleep 0.1
done
[[ -s "$out/display" ]] || fail "Xvfb did not start: $(cat "$out/xvfb.txt")"
export DISPLAY=":$(head -n1 "$out/display")"
export XDG_PICTURES_DIR="$out/pictures"
export SDL_AUDIODRIVER=dummy
# The display's GL driver keeps allocations past exit that the leak checker of sanitizer
# builds reports (from unloaded driver modules); the game's own leaks are checked by every
# windowless test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

sed "s|\${OUT}|$out|g" "$script" > "$out/run.script"
args=()
for a in "$@"; do args+=("${a//\$\{OUT\}/$out}"); done
"$elves" --data-dir "$out/data" --log "$out/log.txt" --script "$out/run.script" "${args[@]}" \
    > "$out/stdout.txt" 2>&1 &
gpid=$!

wait_until() {  # wait_until SECONDS COMMAND...: true once COMMAND succeeds
    local limit=$(($1 * 10))
    shift
    for ((i = 0; i < limit; i++)); do
        "$@" && return 0
        kill -0 "$gpid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
window() { xdotool search --name "^Elves in the Sun$" 2>/dev/null | head -n1; }
has_window() { [[ -n "$(window)" ]]; }
# A short run may open its window and end before a loaded machine's xdotool finds it: the
# game's own "Window open" line counts as well (steps that press keys still need the window).
window_seen() { has_window || grep -qF "Window open" "$out/log.txt" 2>/dev/null; }
wait_until 30 window_seen || fail "no game window appeared"

post=()
for s in "${steps[@]}"; do
    case "$s" in
        file:*) wait_until 120 test -e "$out/${s#file:}" || fail "the script never wrote ${s#file:}" ;;
        log:*) wait_until 60 grep -qF -- "${s#log:}" "$out/log.txt" || fail "never logged: ${s#log:}" ;;
        key:*)
            w=$(window)
            xdotool windowfocus --sync "$w" 2>/dev/null
            xdotool key --window "$w" "${s#key:}" || fail "cannot press ${s#key:}"
            ;;
        close) xdotool windowclose "$(window)" || fail "cannot close the window" ;;
        *) post+=("$s") ;;
    esac
done

for _ in $(seq 600); do
    kill -0 "$gpid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$gpid" 2>/dev/null; then
    fail "the game did not end"
fi
wait "$gpid"
code=$?
gpid=""
cat "$out/stdout.txt"
[[ $code -eq $expected ]] || fail "exit code $code, expected $expected"
if grep -F "[error]" "$out/log.txt"; then
    fail "the log has error lines"
fi
for s in "${post[@]}"; do
    case "$s" in
        same:*)
            rest=${s#same:} a=${rest%%:*} b=${rest#*:}
            if [[ "$b" == screenshot || "$b" == last_screenshot ]]; then
                pick="head -n1"
                [[ "$b" == last_screenshot ]] && pick="tail -n1"
                b=$(ls "$out/pictures"/*.png 2>/dev/null | $pick)
                [[ -n "$b" ]] || fail "no F12 screenshot in the pictures folder"
            else
                b="$out/$b"
            fi
            "$pngcmp" same "$out/$a" "$b" || fail "$a and $(basename "$b") differ"
            ;;
        size:*)
            rest=${s#size:} a=${rest%%:*} size=${rest#*:}
            "$pngcmp" size "$out/$a" "$size" || fail "$a is not $size"
            ;;
        has:*) grep -qF -- "${s#has:}" "$out/log.txt" || fail "the log lacks: ${s#has:}" ;;
        in:*)
            rest=${s#in:} f=${rest%%:*} text=${rest#*:}
            grep -qF -- "$text" "$out/$f" || fail "$f lacks: $text"
            ;;
        exists:*) [[ -e "$out/${s#exists:}" ]] || fail "no ${s#exists:}" ;;
        *) fail "unknown step $s" ;;
    esac
done
exit 0
