#!/bin/sh
# Times a cold and a cached build of the test preset, as CI sees them:
#   cold:   a fresh clone of the committed tree, built with an empty compiler cache;
#   cached: another fresh clone in another folder, built with the cache the first one filled
#           (base directory set, directory hash off: the hits must cross folders).
#
#   bench/build_time.sh [JOBS]     (default 2, CI's two cores)
#
# Prints both times in seconds and the cache's hit counts of the cached build. Uses its own
# cache and folders under a temporary directory, and removes them afterwards.
set -eu
jobs=${1:-2}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=$(mktemp -d "${TMPDIR:-/tmp}/oa-build-time.XXXXXX")
trap 'rm -rf "$work"' EXIT

export CCACHE_DIR="$work/ccache" CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=20G

clone() {
  mkdir -p "$work/$1"
  git -C "$root" archive HEAD | tar -x -C "$work/$1"
}

# Seconds to configure and build the test preset in clone $1.
timed_build() {
  start=$(date +%s)
  (cd "$work/$1" && cmake --preset test >/dev/null && cmake --build --preset test -j "$jobs" >/dev/null)
  end=$(date +%s)
  echo $((end - start))
}

clone cold
ccache -z >/dev/null
cold=$(timed_build cold)
rm -rf "$work/cold"

clone cached
ccache -z >/dev/null
cached=$(timed_build cached)

echo "jobs: $jobs"
echo "cold build:   ${cold} s"
echo "cached build: ${cached} s"
ccache --print-stats 2>/dev/null | grep -E '^(direct_cache_hit|preprocessed_cache_hit|cache_miss)' || ccache -s
