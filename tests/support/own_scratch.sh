#!/usr/bin/env bash
# Runs one test program (or the command given) in a scratch folder of its own under $1, so
# that the tests of one program can run side by side: the folder is named in
# ZV_TEST_SCRATCH_ROOT (support/TestScratch.h) and holds the test's home folder and its
# temporary folder (TMPDIR, which the framework's temporary files follow). It is removed when
# the command succeeds and kept for a look when it fails.
set -u
# JACK keeps its servers' registry and its metadata store in /dev/shm, shared by every server
# on the machine, and a server that ends while another starts can leave the other without
# them. Where the system allows it, each test gets a /dev/shm of its own.
if [ -z "${ZV_OWN_SHM:-}" ] && [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
    export ZV_OWN_SHM=1
    exec unshare --mount sh -c 'mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec "$0" "$@"' bash "$0" "$@"
fi
base="$1"
shift
mkdir -p "$base"
dir="$(mktemp -d "$base/run.XXXXXX")" || exit 1
mkdir -p "$dir/home" "$dir/tmp"
export ZV_TEST_SCRATCH_ROOT="$dir"
export HOME="$dir/home" TMPDIR="$dir/tmp"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_MUSIC_DIR
"$@"
rc=$?
if [ $rc -eq 0 ]; then
    rm -rf "$dir"
else
    echo "own_scratch.sh: the scratch folder is kept: $dir" >&2
fi
exit $rc
