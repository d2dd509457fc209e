#!/bin/sh
# Times the address book's search (bench/contacts_bench, Release) against the pinyin-match
# package filtering the same 20,000 names for the same queries under Node.js, and prints the
# address book's own figures, both filter times per keystroke and the ratio.
#
#   bench/pinyin_match_compare.sh [BUILD_DIR]     (default: the release preset's build/release)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build/release}
if [ $# -eq 0 ]; then (cd "$root" && cmake --preset release >/dev/null); fi
peer=$here/pinyin-match-peer

command -v node >/dev/null || { echo "node is needed for the peer" >&2; exit 1; }
cmake --build "$build" --target contacts_bench >/dev/null
bench=$build/bench/contacts_bench

if [ ! -d "$peer/node_modules/pinyin-match" ]; then
  echo "installing the peer (npm install pinyin-match)..." >&2
  (cd "$peer" && npm install --no-audit --no-fund --silent)
fi
"$bench" --write-inputs "$peer/names.txt" "$peer/queries.txt"
"$bench" --write-found "$peer/found.txt"

ours_json=$("$bench" --benchmark_format=json --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true 2>/dev/null)
peer_json=$(node "$peer/filter.js" "$peer/names.txt" "$peer/queries.txt" 10 "$peer/found.txt")

BENCH_JSON=$ours_json PEER_JSON=$peer_json node -e '
  const ours = JSON.parse(process.env.BENCH_JSON).benchmarks;
  const peer = JSON.parse(process.env.PEER_JSON);
  const median = (name) => ours.find((b) => b.run_name === name && b.aggregate_name === "median");
  const load = median("BM_LoadGroupShow").real_time;
  const keystroke = median("BM_SearchKeystroke").real_time / peer.queries;
  const filter = median("BM_FilterOnly").real_time / peer.queries;
  const peerFilter = peer.ms / peer.queries;
  const f = (x) => x.toFixed(2).padStart(8);
  console.log(`names ${peer.names}, queries ${peer.queries}`);
  console.log(`ours: load, group and show (median)  ${f(load)} ms   (goal: < 100)`);
  console.log(`ours: one keystroke, filter + reload ${f(keystroke)} ms   (goal: < 8)`);
  console.log(`ours: filter only, per keystroke     ${f(filter)} ms`);
  console.log(`peer: pinyin-match, per keystroke    ${f(peerFilter)} ms`);
  console.log(`ratio ours filter / peer filter      ${(filter / peerFilter).toFixed(3)}  (goal: < 1)`);
  // Equal work: both sides must find the same names for every query.
  if (peer.differ.length === 0) {
    console.log(`same names found on every query      yes (${peer.found} in all)`);
  } else {
    console.log(`same names found on every query      NO, on ${peer.differ.length} queries:`);
    for (const d of peer.differ)
      console.log(`  "${d.query}": only ours ${d.onlyOtherCount} ${d.onlyOther.join(",")}; only peer ${d.onlyPeerCount} ${d.onlyPeer.join(",")}`);
  }
'
