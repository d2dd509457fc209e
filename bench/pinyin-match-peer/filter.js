// Filters every name of a names file for every query of a queries file (one per line) with
// pinyin-match, as a search box does on each keystroke, and prints the best of several timed
// runs as JSON: {"names": N, "queries": Q, "ms": T (all queries), "found": F}. Given a file of
// the names another search found (one line per query: name indices), it also reports the
// queries on which the two differ: "differ": [{query, onlyOther, onlyPeer}] (names, a few each).
'use strict';
const fs = require('fs');
const PinyinMatch = require('pinyin-match');

const [namesFile, queriesFile, runsArg, otherFoundFile] = process.argv.slice(2);
if (!namesFile || !queriesFile) {
  console.error('usage: node filter.js NAMES_FILE QUERIES_FILE [RUNS [OTHER_FOUND_FILE]]');
  process.exit(2);
}
const lines = (f) => fs.readFileSync(f, 'utf8').split('\n').filter((l) => l.length > 0);
const names = lines(namesFile);
const queries = lines(queriesFile);
const runs = Number(runsArg || 10);

function filterAll() {
  let found = 0;
  for (const query of queries)
    found += names.filter((name) => PinyinMatch.match(name, query) !== false).length;
  return found;
}

const found = filterAll(); // warm-up: dictionary load and JIT
let best = Infinity;
for (let i = 0; i < runs; ++i) {
  const start = process.hrtime.bigint();
  filterAll();
  best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
}
const result = { names: names.length, queries: queries.length, ms: best, found };
if (otherFoundFile) {
  // Empty lines count here: a query that finds nobody.
  const other = fs.readFileSync(otherFoundFile, 'utf8').split('\n').slice(0, queries.length);
  result.differ = [];
  queries.forEach((query, q) => {
    const theirs = new Set((other[q] || '').split(' ').filter((x) => x.length > 0).map(Number));
    const ours = new Set();
    names.forEach((name, i) => { if (PinyinMatch.match(name, query) !== false) ours.add(i); });
    const onlyOther = [...theirs].filter((i) => !ours.has(i)).map((i) => names[i]);
    const onlyPeer = [...ours].filter((i) => !theirs.has(i)).map((i) => names[i]);
    if (onlyOther.length || onlyPeer.length)
      result.differ.push({ query, onlyOther: onlyOther.slice(0, 5), onlyOtherCount: onlyOther.length,
                           onlyPeer: onlyPeer.slice(0, 5), onlyPeerCount: onlyPeer.length });
  });
}
console.log(JSON.stringify(result));
