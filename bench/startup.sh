#!/usr/bin/env bash
# Start-up of the optimised client beside a minimal Qt Widgets program showing one label
# (bench/startup-peer), both started the same number of times in the same run, turn about, on
# two platforms: offscreen always, then on an X display (an Xvfb of its own, started and stopped
# here) when Xvfb is installed.
#
# Reports, per platform, the medians in milliseconds of:
#  - the whole process of each (exec to exit), and the client's ratio to the minimal program
#    (goal offscreen: within 1.6x);
#  - main() to the first painted frame, as each program prints it: taken on the turn after the
#    window's first paint event, so the whole window has been drawn (goal for the client
#    offscreen: under 40 ms). The client's first turn of the event loop ("first-turn-ms", which
#    may come before any paint) is shown beside it: it was the start-up figure until the paint
#    was waited for.
# The client draws web pages in software; it is also run with them drawn through OpenGL
# (OA_WEB_DRAWING=opengl: contexts shared from the application on, a hidden OpenGL widget in the
# window so that the first page does not make the window again), and reported beside.
# On the X display a further program joins the rotation: the minimal program with its window
# readied for web pages that way. What that costs the minimal program is what drawing pages
# through OpenGL costs any program's start there, before a page is opened.
#
# It does not build: build first with
#   cmake --preset release && cmake --build --preset release -j2 \
#     --target oa-client startup_minimal startup_minimal_gl
# Its settings, data and cache folders are temporary and removed at the end.
#
#   bench/startup.sh [RUNS]        (20 runs of each by default)
#
# OA_BEFORE=<another build of the client> adds that program to the same rotation and reports it
# beside the others, for a figure before a change from the same run.
# OA_PLATFORMS="offscreen xcb" names the platforms to run (both by default).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
client=build/release/src/oa-client
minimal=build/release/bench/startup_minimal
minimal_gl=build/release/bench/startup_minimal_gl
for program in "$client" "$minimal" "$minimal_gl"; do
  if [ ! -x "$program" ]; then
    echo "startup.sh: $program is not built (see the build line at the top of this script)" >&2
    exit 1
  fi
done
before=${OA_BEFORE:-}
if [ -n "$before" ] && [ ! -x "$before" ]; then
  echo "startup.sh: OA_BEFORE=$before is not a program" >&2
  exit 1
fi
source bench/platforms.sh

# Runs one program once; prints "<whole ms> <first-screen ms> <first-turn ms or ->".
run_once() {
  local start end out
  start=$(date +%s%N)
  out=$("$@" 2>/dev/null)
  end=$(date +%s%N)
  local paint turn
  paint=$(awk '/^first-screen-ms/ {print $2}' <<<"$out")
  turn=$(awk '/^first-turn-ms/ {print $2}' <<<"$out")
  echo "$(( (end - start) / 1000000 )) ${paint:--} ${turn:--}"
}

median() { printf '%s\n' "$@" | grep -v '^-$' | sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "-")}'; }
ratio() { awk -v c="$1" -v m="$2" 'BEGIN {printf "%.2f", c/m}'; }

# Runs the rotation on the platform in QT_QPA_PLATFORM and reports it.
measure() {
  local platform=$QT_QPA_PLATFORM with_gl=no
  [ "$1" = xcb ] && with_gl=yes
  local client_whole=() client_paint=() client_turn=() minimal_whole=() minimal_paint=()
  local gl_whole=() gl_paint=() before_whole=() before_paint=() whole paint turn
  local opengl_whole=() opengl_paint=()
  for _ in $(seq "$runs"); do
    read -r whole paint turn < <(run_once env OA_WEB_DRAWING=software "$client" --exit-after-first-show)
    client_whole+=("$whole") client_paint+=("$paint") client_turn+=("$turn")
    read -r whole paint _ < <(run_once env OA_WEB_DRAWING=opengl "$client" --exit-after-first-show)
    opengl_whole+=("$whole") opengl_paint+=("$paint")
    if [ -n "$before" ]; then
      read -r whole paint _ < <(run_once "$before" --exit-after-first-show)
      before_whole+=("$whole") before_paint+=("$paint")
    fi
    read -r whole paint _ < <(run_once "$minimal")
    minimal_whole+=("$whole") minimal_paint+=("$paint")
    if [ "$with_gl" = yes ]; then
      read -r whole paint _ < <(run_once "$minimal_gl")
      gl_whole+=("$whole") gl_paint+=("$paint")
    fi
  done
  local cw mw cp mp ct
  cw=$(median "${client_whole[@]}") mw=$(median "${minimal_whole[@]}")
  cp=$(median "${client_paint[@]}") mp=$(median "${minimal_paint[@]}") ct=$(median "${client_turn[@]}")
  echo "== $platform: runs of each: $runs"
  if [ "$platform" = offscreen ]; then
    echo "whole process median ms: client $cw, minimal Qt Widgets program $mw, ratio $(ratio "$cw" "$mw") (goal <= 1.6)"
    echo "main() to first painted frame median ms: client $cp (goal < 40), minimal program $mp"
  else
    echo "whole process median ms: client $cw, minimal Qt Widgets program $mw, ratio $(ratio "$cw" "$mw")"
    echo "main() to first painted frame median ms: client $cp, minimal program $mp"
  fi
  echo "client's first event-loop turn median ms (the former figure, before any paint): $ct"
  local ow op
  ow=$(median "${opengl_whole[@]}") op=$(median "${opengl_paint[@]}")
  echo "client with web pages drawn through OpenGL: whole process $ow ms, ratio $(ratio "$ow" "$mw"), first painted frame $op ms"
  if [ "$with_gl" = yes ]; then
    local gw gp
    gw=$(median "${gl_whole[@]}") gp=$(median "${gl_paint[@]}")
    echo "minimal program with its window readied for web pages: whole process $gw ms" \
      "(client's ratio to it $(ratio "$cw" "$gw")), first painted frame $gp ms;" \
      "the readiness alone: +$((gw - mw)) ms whole, +$((gp - mp)) ms to the first frame"
  fi
  if [ -n "$before" ]; then
    local bw bp
    bw=$(median "${before_whole[@]}") bp=$(median "${before_paint[@]}")
    echo "before ($before): whole process $bw ms, ratio $(ratio "$bw" "$mw"), first painted frame $bp ms"
  fi
}

on_platforms startup.sh measure
