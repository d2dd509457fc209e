#!/usr/bin/env bash
# Time from process start to the first screen shown, offscreen, over repeated runs of the
# optimised build. Reports the median of the program's own figure (main() to the first painted
# turn of the event loop) and of the whole command (exec to exit), in milliseconds.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
cmake --preset release >/dev/null
cmake --build --preset release --target oa-client -j "$(nproc)" >/dev/null
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d)
inside=() whole=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  ms=$(build/release/src/oa-client --exit-after-first-show 2>/dev/null | awk '/first-screen-ms/ {print $2}')
  end=$(date +%s%N)
  inside+=("$ms")
  whole+=("$(( (end - start) / 1000000 ))")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "runs: $runs"
echo "main-to-first-screen median ms: $(median "${inside[@]}")"
echo "whole-command median ms: $(median "${whole[@]}")"
echo "goal: under 150 ms (ratio to goal: $(awk -v m="$(median "${whole[@]}")" 'BEGIN {printf "%.2f", m/150}'))"
