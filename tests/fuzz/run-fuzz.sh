#!/bin/sh
# Builds the libFuzzer targets with clang (ASan and UBSan) and runs each for
# a bounded time, seeded with the files under tests/data, and the case-file
# targets also with the OpenFOAM tutorials' files of their kind (alpha.water
# for fuzz_FileAlphaWater) when Debian's openfoam-examples package is
# installed (copied once, unpacked, to $FUZZ_DIR).
#
#   tests/fuzz/run-fuzz.sh [seconds per target] [target ...]
#
# Default: 60 s for every target listed in the build's fuzz-targets.txt
# (fuzz_stl, fuzz_stl_numbers, fuzz_text_engine, fuzz_project_file,
# fuzz_recent_list, the run readers fuzz_run_log and fuzz_probe_reader, the
# dictionary reading fuzz_dictionary_reading, Run's field scans
# fuzz_field_scan, an OBJ twin's way to the 3D view fuzz_obj_twin, the
# run-log writer fuzz_exec_log, and one fuzz_File... per case-file class). The build goes to $FUZZ_BUILD (default
# build-fuzz), the
# corpora and any crash, timeout or leak input to $FUZZ_DIR (default
# /tmp/tidlox-fuzz). Exit status is non-zero when a target found a fault.
set -eu

seconds=${1:-60}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
work=${FUZZ_DIR:-${TMPDIR:-/tmp}/tidlox-fuzz}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTIDLOX_SANITIZE=ON -DTIDLOX_BUILD_FUZZ=ON -DTIDLOX_BUILD_TESTS=OFF -DTIDLOX_BUILD_BENCH=OFF >/dev/null
if [ $# -gt 0 ]; then
    targets="$*"
else
    targets=$(cat "$build/fuzz-targets.txt")
fi
# shellcheck disable=SC2086
ninja -C "$build" $targets

# The tutorials' small dictionaries (mesh point lists left out), as flat files.
examples=/usr/share/doc/openfoam-examples/examples
tutorials="$work/tutorial-seeds"
if [ -d "$examples" ] && [ ! -d "$tutorials" ]; then
    mkdir -p "$tutorials"
    find "$examples" -type f -size -65k \( -path '*/system/*' -o -path '*/constant/*' -o -path '*/0*/*' \) |
        while read -r source; do
            name=$(echo "${source#"$examples"/}" | tr '/' '_')
            case $source in
            *.gz) gzip -dc "$source" >"$tutorials/${name%.gz}" ;;
            *) cp "$source" "$tutorials/$name" ;;
            esac
        done
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$root/tests/lsan-qt.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=""
for target in $targets; do
    corpus="$work/$target/corpus"
    mkdir -p "$corpus"
    case $target in
    fuzz_stl*) seeds="$root/tests/data/stl" ;;
    fuzz_project_file | fuzz_recent_list) seeds="$root/tests/data/project" ;;
    fuzz_run_log | fuzz_exec_log) seeds="$root/tests/data/project/runlog" ;;
    fuzz_obj_twin) seeds="$root/tests/data/viewer/twins" ;;
    fuzz_probe_reader) seeds="$root/tests/data/project/postProcessing/probes" ;;
    *) seeds="$root/tests/data/casefiles" ;;
    esac
    # The dictionary reading takes the tutorials' dictionaries of system, the
    # field scan their fields of 0 and 0.orig, each text once.
    case $target in
    fuzz_dictionary_reading) kind='_system_' ;;
    fuzz_field_scan) kind='_0(\.orig)?_' ;;
    *) kind='' ;;
    esac
    if [ -n "$kind" ] && [ -d "$tutorials" ]; then
        own="$work/$target/tutorial-seeds"
        if [ ! -d "$own" ]; then
            mkdir -p "$own"
            find "$tutorials" -type f | grep -E "$kind" | while read -r source; do
                cp "$source" "$own/$(md5sum <"$source" | cut -c1-16)"
            done
        fi
        seeds="$seeds $own"
    fi
    # A case-file target takes the tutorials' files of its own kind only: all of
    # them take minutes to replay before fuzzing starts, whatever the time asked.
    if [ "${target#fuzz_File}" != "$target" ] && [ -d "$tutorials" ]; then
        kind=$(echo "${target#fuzz_File}" | tr '[:upper:]' '[:lower:]')
        own="$work/$target/tutorial-seeds"
        if [ ! -d "$own" ]; then
            mkdir -p "$own"
            find "$tutorials" -type f | awk -v kind="$kind" \
                '{ name = tolower($0); sub(/.*\//, "", name); gsub(/\./, "", name); if (name ~ ("_" kind "(orig)?$")) print }' |
                while read -r source; do cp "$source" "$own/"; done
        fi
        seeds="$seeds $own"
    fi
    echo "== $target: $seconds s"
    # shellcheck disable=SC2086
    if ! (cd "$work/$target" && "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "$corpus" $seeds >"$work/$target/log" 2>&1); then
        failed="$failed $target"
        tail -n 40 "$work/$target/log"
    fi
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$work/$target/log" | tail -n 1 || true
done

if [ -n "$failed" ]; then
    echo "faults found by:$failed (inputs and logs under $work)"
    exit 1
fi
echo "no fault found"
