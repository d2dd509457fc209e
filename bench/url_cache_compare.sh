#!/bin/sh
# Runs url_cache_bench of two or more builds turn about (build A, build B, ..., then A again) in
# the same conditions, and prints each build's figures: the median time of a cache hit of 1 KiB
# and of 1 MiB and of a 1 MiB fetch that stores its copy over the rounds, and the counts (bodies sent for 200 GETs with an ETag or a
# Last-Modified, requests sent for 200 GETs fresh by Expires, a 25 MiB reply kept or not).
#
#   bench/url_cache_compare.sh [-r ROUNDS] LABEL=BUILD_DIR LABEL=BUILD_DIR ...
#
# Each BUILD_DIR is a release build with the target url_cache_bench built. To measure an earlier
# session, add a worktree of that commit, copy bench/url_cache_bench.cpp into its bench folder,
# register it there as here (bench/CMakeLists.txt) and build it with the release preset.
set -eu
rounds=5
if [ "${1:-}" = "-r" ]; then rounds=$2; shift 2; fi
[ $# -ge 2 ] || { echo "usage: $0 [-r ROUNDS] LABEL=BUILD_DIR LABEL=BUILD_DIR ..." >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
round=1
while [ "$round" -le "$rounds" ]; do
  for pair in "$@"; do
    label=${pair%%=*}
    build=${pair#*=}
    echo "round $round: $label" >&2
    "$build/bench/url_cache_bench" --benchmark_format=json --benchmark_min_time=0.5 \
      >"$out/$label.$round.json" 2>/dev/null
  done
  round=$((round + 1))
done

python3 - "$out" "$rounds" "$@" <<'EOF'
import json, statistics, sys
folder, rounds, pairs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
labels = [p.split("=", 1)[0] for p in pairs]

def runs(label):
    for r in range(1, rounds + 1):
        with open(f"{folder}/{label}.{r}.json") as f:
            yield {b["name"]: b for b in json.load(f)["benchmarks"]}

rows = [
    ("cache hit 1 KiB, ms per GET (median)", "BM_CacheHit/1/real_time", "time"),
    ("cache hit 1 MiB, ms per GET (median)", "BM_CacheHit/1024/real_time", "time"),
    ("cache hits: requests sent (1 = first only)", "BM_CacheHit/1024/real_time", "sent"),
    ("1 MiB fetched and stored, ms per GET (median)", "BM_FetchedAndStored/real_time", "time"),
    ("  its copy stored", "BM_FetchedAndStored/real_time", "stored"),
    ("200 GETs, 1 MiB with ETag: bodies sent", "BM_Revalidated/0/iterations:1/real_time", "bodies"),
    ("  of them stalled (no reply in 10 s)", "BM_Revalidated/0/iterations:1/real_time", "stalled"),
    ("200 GETs, 1 MiB with Last-Modified: bodies", "BM_Revalidated/1/iterations:1/real_time", "bodies"),
    ("  of them stalled (no reply in 10 s)", "BM_Revalidated/1/iterations:1/real_time", "stalled"),
    ("200 GETs fresh by Expires: requests sent", "BM_FreshByExpires/iterations:1/real_time", "sent"),
    ("25 MiB reply, 20 MiB cache: stored", "BM_PastTheCap/iterations:1/real_time", "stored"),
    ("25 MiB reply: cache then holds (MiB)", "BM_PastTheCap/iterations:1/real_time", "cache_MiB"),
]
data = {label: list(runs(label)) for label in labels}
print(f"{'':46}" + "".join(f"{label:>14}" for label in labels))
for title, name, field in rows:
    cells = []
    for label in labels:
        values = [run[name].get("real_time" if field == "time" else field) for run in data[label] if name in run]
        values = [v for v in values if v is not None]
        if not values:
            cells.append("-")
        elif field == "time":
            cells.append(f"{statistics.median(values):.3f}")
        else:
            low, high = min(values), max(values)
            cells.append(f"{low:g}" if low == high else f"{low:g}..{high:g}")
    print(f"{title:46}" + "".join(f"{c:>14}" for c in cells))
if len(labels) >= 2:
    for name, title in (("BM_CacheHit/1/real_time", "1 KiB"), ("BM_CacheHit/1024/real_time", "1 MiB")):
        base = statistics.median(run[name]["real_time"] for run in data[labels[0]])
        for label in labels[1:]:
            ours = statistics.median(run[name]["real_time"] for run in data[label])
            print(f"cache hit {title}: {label} / {labels[0]} = {ours / base:.2f}  (goal: <= 1.5)")
EOF
