#!/usr/bin/env bash
# The first web page of a run and a page opened after it, with pages drawn in software (the
# program's way) and through OpenGL (OA_WEB_DRAWING=opengl), each the same number of times in
# the same run, turn about, on two platforms: offscreen always, then on an X display (an Xvfb of
# its own, started and stopped here) when Xvfb is installed. A run is a fresh process of
# stall_bench's BM_FirstWebPage and BM_LaterWebPage (bench/stall_bench.cpp): a notice's page
# pushed as a tap on it does, in a window readied as the program readies its own.
#
# Reports, per platform and way, the medians in milliseconds of:
#  - page_ms: the tap to the page's load ended (the engine's loadFinished), first page and later;
#  - engine_stall_ms of the first page: the longest the main thread stopped answering from the
#    screen's slide in to that end, while the engine started;
# and the largest windows_made: native windows made for the program's window while a page
# opened (0: no page made the window again).
#
# It does not build: build first with
#   cmake --preset release && cmake --build --preset release -j2 --target stall_bench
# Its settings, data and cache folders are temporary and removed at the end.
#
#   bench/web_pages.sh [RUNS]        (15 runs of each by default)
#
# OA_BEFORE=<another build's stall_bench> adds that program's BM_FirstWebPage (its own way of
# drawing) to the same rotation, for a figure before a change from the same run.
# OA_PLATFORMS="offscreen xcb" names the platforms to run (both by default).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bench=build/release/bench/stall_bench
if [ ! -x "$bench" ]; then
  echo "web_pages.sh: $bench is not built (see the build line at the top of this script)" >&2
  exit 1
fi
before=${OA_BEFORE:-}
if [ -n "$before" ] && [ ! -x "$before" ]; then
  echo "web_pages.sh: OA_BEFORE=$before is not a program" >&2
  exit 1
fi
source bench/platforms.sh

# The value of counter $2 on the line of case $1 in the bench's output on standard input.
counter() { awk -v c="$1" -v k="$2" '$1 ~ "^"c"/" { for (i = 1; i <= NF; i++) if (index($i, k"=") == 1) print substr($i, length(k) + 2) }'; }
median() { printf '%s\n' "$@" | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "-")}'; }
largest() { printf '%s\n' "$@" | grep -v '^$' | sort -g | tail -1; }

# Runs the rotation on the platform in QT_QPA_PLATFORM and reports it.
measure() {
  local way out
  local -A first later stall made
  local before_first=()
  for _ in $(seq "$runs"); do
    for way in software opengl; do
      out=$(OA_WEB_DRAWING=$way "$bench" --benchmark_filter='BM_(First|Later)WebPage' 2>/dev/null)
      first[$way]+=" $(counter BM_FirstWebPage page_ms <<<"$out")"
      later[$way]+=" $(counter BM_LaterWebPage page_ms <<<"$out")"
      stall[$way]+=" $(counter BM_FirstWebPage engine_stall_ms <<<"$out")"
      made[$way]+=" $(counter BM_FirstWebPage windows_made <<<"$out") $(counter BM_LaterWebPage windows_made <<<"$out")"
    done
    if [ -n "$before" ]; then
      out=$("$before" --benchmark_filter='BM_FirstWebPage' 2>/dev/null)
      before_first+=("$(counter BM_FirstWebPage page_ms <<<"$out")")
    fi
  done
  echo "== $QT_QPA_PLATFORM: runs of each: $runs"
  for way in software opengl; do
    # shellcheck disable=SC2086
    echo "pages drawn $way: first page $(median ${first[$way]}) ms, later page $(median ${later[$way]}) ms," \
      "first page's engine stall $(median ${stall[$way]}) ms, windows made again at most $(largest ${made[$way]})"
  done
  if [ -n "$before" ]; then
    echo "before ($before): first page $(median "${before_first[@]}") ms"
  fi
}

on_platforms web_pages.sh measure
