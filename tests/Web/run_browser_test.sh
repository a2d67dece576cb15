#!/usr/bin/env bash
# One browser test (tests/Web/*.cjs): the browser build on a phone-sized touch screen in
# headless Chromium. Skipped (exit 77) until Tools/web/build has made build/web, unless
# ELVES_WEB_REQUIRED=1 (CI), where a missing build, browser or driver is a failure.
# Usage: run_browser_test.sh SOURCE_DIR OUT_DIR SCRIPT
set -euo pipefail
src=$1
out=$2
script=$3
skip=77 outcome=skipped
[[ ${ELVES_WEB_REQUIRED:-0} == 1 ]] && skip=1 outcome="failed (ELVES_WEB_REQUIRED=1)"
web=$src/build/web
if [[ ! -f $web/index.html || ! -f $web/elves.wasm ]]; then
    echo "no browser build in $web (run Tools/web/build): $outcome"
    exit $skip
fi
if [[ ! -x /usr/bin/chromium ]]; then
    echo "no /usr/bin/chromium (Tools/web/build installs it): $outcome"
    exit $skip
fi
# The browser driver lives next to the build, outside the source tree.
node_dir=$src/build/web-node
if [[ ! -d $node_dir/node_modules/puppeteer-core ]]; then
    mkdir -p "$node_dir"
    (cd "$node_dir" && [[ -f package.json ]] || npm init -y >/dev/null)
    (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --silent --no-audit --no-fund puppeteer-core@24)
fi
rm -rf "$out"
mkdir -p "$out"
NODE_PATH=$node_dir/node_modules node "$src/tests/Web/$script" "$web" "$out"
