#!/bin/sh
# build.sh -- configures the fuzz build tree with clang once and builds fuzz targets in it
#
# usage: tools/fuzz/build.sh <build folder> <target> ...
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$1
shift
mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPUDWIG_FUZZ=ON -DPUDWIG_TESTS=OFF >"$build/fuzz-configure.log" 2>&1 || {
        cat "$build/fuzz-configure.log" >&2
        exit 1
    }
fi
cmake --build "$build" -j2 --target "$@" >"$build/fuzz-build.log" 2>&1 || {
    cat "$build/fuzz-build.log" >&2
    exit 1
}
