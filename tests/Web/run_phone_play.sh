#!/usr/bin/env bash
# The browser build played on a phone-sized touch screen in headless Chromium.
# Skipped (exit 77) until Tools/web/build has made build/web.
# Usage: run_phone_play.sh SOURCE_DIR OUT_DIR
set -euo pipefail
src=$1
out=$2
web=$src/build/web
if [[ ! -f $web/index.html || ! -f $web/elves.wasm ]]; then
    echo "no browser build in $web (run Tools/web/build): skipped"
    exit 77
fi
if [[ ! -x /usr/bin/chromium ]]; then
    echo "no /usr/bin/chromium (Tools/web/build installs it): skipped"
    exit 77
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
NODE_PATH=$node_dir/node_modules node "$src/tests/Web/phone_play.cjs" "$web" "$out"
