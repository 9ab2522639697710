#!/bin/bash
# Builds every benchmark optimised (in build-bench, as README shows) and runs
# them one after the other, each with the options this machine needs: a
# baseline it does not have (surfaceConvert, numpy, foamLog) is left out by
# its option, and without a display they run under Xvfb (a window's 3D view
# needs one). Every target named bench_* is found in the build, so a
# new benchmark runs without a line here. Prints each benchmark's load and
# verdict lines (the whole output goes to $BENCH_LOGS/<name>.log) and exits
# with 1 when any benchmark did not end well.
#
# Usage: bench/run-all.sh [name ...]        (all when none is named)
# Environment: BENCH_BUILD (build-bench), BENCH_JOBS (3), BENCH_LOGS (/tmp/tidlox-bench)

set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
jobs=${BENCH_JOBS:-3}
logs=${BENCH_LOGS:-/tmp/tidlox-bench}
openfoam=$root/platform/openfoam-debian
mkdir -p "$logs" || exit 2

if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDLOX_BUILD_TESTS=OFF \
    -DTIDLOX_BUILD_BENCH=ON >"$logs/cmake.log" 2>&1; then
    echo "cmake failed: see $logs/cmake.log"
    exit 2
fi

# Each executable the build links whose name starts with bench_, with its path in the build.
declare -A path
while read -r target; do
    path[$(basename "$target")]=$target
done < <(ninja -C "$build" -t targets all | sed -n 's|^\([^ :]*bench_[A-Za-z0-9_]*\): CXX_EXECUTABLE_LINKER.*|\1|p')
mapfile -t names < <(printf '%s\n' "${!path[@]}" | sort)
if [ $# -gt 0 ]; then
    names=("$@")
fi
if [ ${#names[@]} -eq 0 ]; then
    echo "no benchmark found in $build"
    exit 2
fi
for name in "${names[@]}"; do
    if [ -z "${path[$name]:-}" ]; then
        echo "$name is no benchmark of this build"
        exit 2
    fi
done

echo "building ${names[*]} in $build"
if ! ninja -C "$build" -j "$jobs" "${names[@]}" >"$logs/build.log" 2>&1; then
    echo "the build failed: see $logs/build.log"
    exit 2
fi

# What this machine lacks, each left out by the option of the benchmark that compares with it.
has_surfaceconvert() { bash -c '. "$1/etc/bashrc" >/dev/null 2>&1 && command -v surfaceConvert' _ "$openfoam" >/dev/null; }
has_numpy() { python3 -c 'import numpy' >/dev/null 2>&1; }
has_foamlog() { command -v foamLog >/dev/null; }

options_of() {
    case "$1" in
    bench_stl) has_surfaceconvert || echo --no-surfaceconvert ;;
    bench_ProbeCharts) has_numpy || echo --no-numpy ;;
    bench_RunCharts) has_foamlog || echo --no-foamlog ;;
    esac
}

# A window's 3D view needs a display with OpenGL; without one, Xvfb with Mesa will do.
runner=()
if [ -z "${DISPLAY:-}" ]; then
    runner=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi

# A verdict, a figure a benchmark is judged by or printed beside (a ratio to its baseline), and
# the load it ran at.
verdicts='\b(met|NOT MET|NOT MEASURED|skipped)\b|^load |ratio|should be|about| x the '

failed=()
for name in "${names[@]}"; do
    read -r -a options <<<"$(options_of "$name")"
    log=$logs/$name.log
    echo
    echo "== $name ${options[*]:-}"
    start=$(date +%s)
    "${runner[@]}" "$build/${path[$name]}" "${options[@]}" >"$log" 2>&1
    status=$?
    grep -E "$verdicts" "$log" | sed 's/^/  /'
    echo "  exit status $status after $(($(date +%s) - start)) s (output in $log)"
    [ $status -eq 0 ] || failed+=("$name")
done

echo
if [ ${#failed[@]} -eq 0 ]; then
    echo "all ${#names[@]} benchmarks ended well"
    exit 0
fi
echo "${#failed[@]} of ${#names[@]} benchmarks did not end well: ${failed[*]}"
exit 1
