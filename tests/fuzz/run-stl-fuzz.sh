#!/bin/sh
# Fuzzes the STL reader and OBJ writer with libFuzzer for a bounded time.
#
#   tests/fuzz/run-stl-fuzz.sh [seconds]      (default 60)
#
# Needs clang with libFuzzer and the Qt 5 development files. Seeds are the
# surfaces under tests/data/stl; new inputs and any crash land in $FUZZ_DIR
# (default /tmp/tidlox-fuzz-stl). Exit status is non-zero when a fault was found.
set -eu

seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${FUZZ_DIR:-${TMPDIR:-/tmp}/tidlox-fuzz-stl}
mkdir -p "$work/corpus"

foundation="$root/src/foundation"
clang++ -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -pthread \
    -I"$foundation" $(pkg-config --cflags Qt5Core Qt5Gui) \
    "$root/tests/fuzz/fuzz_stl.cpp" \
    "$foundation/STLTriangle.cpp" "$foundation/Model.cpp" "$foundation/STLParser.cpp" \
    "$foundation/ObjText.cpp" "$foundation/StlAsciiLines.cpp" "$foundation/StlNumbers.cpp" \
    $(pkg-config --libs Qt5Core Qt5Gui) \
    -o "$work/fuzz_stl"

cd "$work"
exec ./fuzz_stl -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 corpus "$root/tests/data/stl"
