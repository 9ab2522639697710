#!/bin/sh
# Sets up and runs TIDLOX on Debian 12.
#
#   ./tidlox.sh start [project.foam]   install what is missing, build, start the application
#   ./tidlox.sh test                   install what is missing, build with the sanitizers, run every test
#
# Packages are installed with apt-get only when one is missing, so a second
# run goes straight to the build.
set -eu

cd "$(dirname "$0")"

PACKAGES="g++ make cmake ninja-build pkg-config
qtbase5-dev libqt5charts5-dev libqt5datavisualization5-dev libqt5opengl5-dev
xvfb xauth libgl1-mesa-dri fonts-dejavu-core
openfoam openfoam-examples openmpi-bin psmisc locales"

APP_TARGET=tidlox
RELEASE_DIR=build-release
TEST_DIR=build-ci

say()
{
    echo "tidlox.sh: $*"
}

# Sets asRoot to the prefix that runs a command as root, or stops saying $1.
findRoot()
{
    if [ "$(id -u)" -eq 0 ]; then
        asRoot=
    elif command -v sudo >/dev/null 2>&1; then
        asRoot=sudo
    else
        say "$1" >&2
        say "run this script as root once, or do it yourself" >&2
        exit 1
    fi
}

isInstalled()
{
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q '^install ok installed$'
}

installPackages()
{
    missing=
    for package in $PACKAGES; do
        isInstalled "$package" || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0

    findRoot "these packages are missing and there is no sudo to install them:$missing"
    say "installing:$missing"
    $asRoot env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # shellcheck disable=SC2086 # one word per package
    $asRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}

# Some suites run a second time under a German locale (decimal comma), where a
# number read or written through the C library would follow the desktop.
TEST_LOCALE=de_DE.UTF-8

hasTestLocale()
{
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\{0,1\}8'
}

makeTestLocale()
{
    hasTestLocale && return 0
    findRoot "the locale $TEST_LOCALE is missing and there is no sudo to generate it"
    say "generating the locale $TEST_LOCALE"
    # Uncomment its line in /etc/locale.gen, or add it when the file has none.
    if grep -q "^# *$TEST_LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
        $asRoot sed -i "s/^# *\($TEST_LOCALE UTF-8\)/\1/" /etc/locale.gen
    else
        echo "$TEST_LOCALE UTF-8" | $asRoot tee -a /etc/locale.gen >/dev/null
    fi
    $asRoot locale-gen
}

start()
{
    installPackages
    cmake -S . -B "$RELEASE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTIDLOX_BUILD_TESTS=OFF -DTIDLOX_BUILD_BENCH=OFF
    cmake --build "$RELEASE_DIR"
    exec "$RELEASE_DIR/src/app/$APP_TARGET" "$@"
}

runTests()
{
    installPackages
    makeTestLocale
    # Line tables only (-g1): the sanitizers' reports keep file and line, and the
    # build needs a fraction of the disk and link time of full debug information.
    cmake -S . -B "$TEST_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DTIDLOX_SANITIZE=ON -DTIDLOX_BUILD_TESTS=ON -DTIDLOX_BUILD_BENCH=ON
    cmake --build "$TEST_DIR"
    ctest --test-dir "$TEST_DIR" --output-on-failure --no-tests=error -j2
}

command=${1:-}
[ $# -gt 0 ] && shift
case $command in
    start) start "$@" ;;
    test) runTests ;;
    *)
        echo "usage: $0 start [project.foam] | test" >&2
        exit 2
        ;;
esac
