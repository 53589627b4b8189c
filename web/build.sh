#!/usr/bin/env bash
# build.sh -- builds the games' web pages into build-web/ (and, with --tests, what the browser tests need)
#
#   web/build.sh            the site: build-web/index.html, pudwig100m.html, pudwig1line.html
#                           and their files, the staged-frame test pages, the benchmark's page
#   web/build.sh --tests    that, the layer benchmark for node (build-web/bench/layer_*.js),
#                           the desktop twins of the staged frames (build-web/native/),
#                           and the tests' npm packages from web/package-lock.json
#
# Emscripten is Debian's: its system libraries come prebuilt with the package,
# so nothing is fetched or built into a cache on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}

# Debian's emscripten runs its JavaScript tools with node and needs node-acorn,
# which Debian installs below /usr/share/nodejs; a node from elsewhere does not
# look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S web -B build-web/cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
# the site (both games' pages, their icons and the service worker that keeps
# them), the staged-frame pages and the bare page, not the layer's test libraries
cmake --build build-web/cmake -j"$(nproc)" --target pudwig100m pudwig1line pudwig_site stage_sprint stage_puzzle bench_floor

if [ "$mode" = "--tests" ]; then
    # the layer benchmark for node, built (not run) so that a change that breaks it shows
    cmake --build build-web/cmake -j"$(nproc)" --target bench_layer_web
    cmake -S web -B build-web/native -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-web/native -j"$(nproc)"
    # Only what the lock file names, checked against its hashes; puppeteer-core
    # never fetches a browser (the tests drive Debian's chromium).
    if ! cmp -s web/package-lock.json web/node_modules/.installed-lock.json 2>/dev/null; then
        (cd web && npm ci --no-audit --no-fund --loglevel=error &&
            cp package-lock.json node_modules/.installed-lock.json)
    fi
fi
