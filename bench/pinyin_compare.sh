#!/bin/sh
# Times our pinyin grouping (bench/pinyin_bench, Release) against the pinyin-pro package
# converting the same 20,000 names under Node.js, and prints both times and the ratio.
#
#   bench/pinyin_compare.sh [BUILD_DIR]     (default: the release preset's build/release)
#
# A BUILD_DIR of your own must be configured with -DCMAKE_BUILD_TYPE=Release -DOA_BENCH=ON.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build/release}
if [ $# -eq 0 ]; then (cd "$root" && cmake --preset release >/dev/null); fi
peer=$here/pinyin-peer
names=$peer/names.txt

command -v node >/dev/null || { echo "node is needed for the peer" >&2; exit 1; }
cmake --build "$build" --target pinyin_bench >/dev/null
bench=$build/bench/pinyin_bench

if [ ! -d "$peer/node_modules/pinyin-pro" ]; then
  echo "installing the peer (npm install pinyin-pro)..." >&2
  (cd "$peer" && npm install --no-audit --no-fund --silent)
fi
[ -s "$names" ] || "$bench" --write-names "$names"

ours_json=$(PINYIN_NAMES=$names "$bench" --benchmark_format=json --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true 2>/dev/null)
peer_json=$(node "$peer/convert.js" "$names" 10)

BENCH_JSON=$ours_json PEER_JSON=$peer_json node -e '
  const ours = JSON.parse(process.env.BENCH_JSON).benchmarks;
  const peer = JSON.parse(process.env.PEER_JSON);
  const median = (name) => {
    const row = ours.find((b) => b.run_name === name && b.aggregate_name === "median");
    return row.real_time;  // milliseconds (the benchmarks report in ms)
  };
  const group = median("BM_GroupAndSort");
  const transform = median("BM_TransformOnly");
  const f = (x) => x.toFixed(1).padStart(8);
  console.log(`names                              ${peer.names}`);
  console.log(`ours: group and sort (median)     ${f(group)} ms`);
  console.log(`ours: transliteration only        ${f(transform)} ms`);
  console.log(`peer: pinyin-pro conversion (best)${f(peer.ms)} ms`);
  console.log(`ratio ours group / peer convert   ${(group / peer.ms).toFixed(2)}  (goal: <= 1)`);
'
