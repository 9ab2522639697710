#!/bin/sh
# Runs a test in a mount namespace of its own when the system allows it
# (root in a container or on a developer's machine): the test may then mount
# a small file system that no other process sees and that goes with it, to
# fill it up as a full disk. Elsewhere the test runs as it is and falls back
# on what it can do without one (a limit on the file size).
if unshare --mount --propagation private true 2>/dev/null; then
    TIDLOX_OWN_MOUNTS=1
    export TIDLOX_OWN_MOUNTS
    exec unshare --mount --propagation private "$@"
fi
exec "$@"
