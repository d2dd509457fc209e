#!/usr/bin/env bash
# Start-up of the optimised client, offscreen, beside a minimal Qt Widgets program showing one
# label (bench/startup-peer), both started the same number of times in the same run, turn about.
#
# Reports the medians, in milliseconds, of:
#  - the whole process of each (exec to exit), and the client's ratio to the minimal program
#    (goal: within 1.6x);
#  - main() to the first painted frame, as each program prints it: taken on the turn after the
#    window's first paint event, so the whole window has been drawn (goal for the client: under
#    40 ms). The client's first turn of the event loop ("first-turn-ms", which may come before
#    any paint) is shown beside it: it was the start-up figure until the paint was waited for.
#
# It does not build: build first with
#   cmake --preset release && cmake --build --preset release -j2 --target oa-client startup_minimal
# Its settings, data and cache folders are temporary and removed at the end.
#
#   bench/startup.sh [RUNS]        (20 runs of each by default)
#
# OA_BEFORE=<another build of the client> adds that program to the same rotation and reports it
# beside the others, for a figure before a change from the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
client=build/release/src/oa-client
minimal=build/release/bench/startup_minimal
for program in "$client" "$minimal"; do
  if [ ! -x "$program" ]; then
    echo "startup.sh: $program is not built (see the build line at the top of this script)" >&2
    exit 1
  fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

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

before=${OA_BEFORE:-}
if [ -n "$before" ] && [ ! -x "$before" ]; then
  echo "startup.sh: OA_BEFORE=$before is not a program" >&2
  exit 1
fi
client_whole=() client_paint=() client_turn=() minimal_whole=() minimal_paint=()
before_whole=() before_paint=()
for _ in $(seq "$runs"); do
  read -r whole paint turn < <(run_once "$client" --exit-after-first-show)
  client_whole+=("$whole") client_paint+=("$paint") client_turn+=("$turn")
  if [ -n "$before" ]; then
    read -r whole paint _ < <(run_once "$before" --exit-after-first-show)
    before_whole+=("$whole") before_paint+=("$paint")
  fi
  read -r whole paint _ < <(run_once "$minimal")
  minimal_whole+=("$whole") minimal_paint+=("$paint")
done
median() { printf '%s\n' "$@" | grep -v '^-$' | sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "-")}'; }
cw=$(median "${client_whole[@]}") mw=$(median "${minimal_whole[@]}")
cp=$(median "${client_paint[@]}") mp=$(median "${minimal_paint[@]}") ct=$(median "${client_turn[@]}")
echo "runs of each: $runs"
echo "whole process median ms: client $cw, minimal Qt Widgets program $mw," \
  "ratio $(awk -v c="$cw" -v m="$mw" 'BEGIN {printf "%.2f", c/m}') (goal <= 1.6)"
echo "main() to first painted frame median ms: client $cp (goal < 40), minimal program $mp"
echo "client's first event-loop turn median ms (the former figure, before any paint): $ct"
if [ -n "$before" ]; then
  bw=$(median "${before_whole[@]}") bp=$(median "${before_paint[@]}")
  echo "before ($before): whole process $bw ms," \
    "ratio $(awk -v c="$bw" -v m="$mw" 'BEGIN {printf "%.2f", c/m}'), first painted frame $bp ms"
fi
