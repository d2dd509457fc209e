// Filters every name of a names file for every query of a queries file (one per line) with
// pinyin-match, as a search box does on each keystroke, and prints the best of several timed
// runs as JSON: {"names": N, "queries": Q, "ms": T (all queries), "found": F}.
'use strict';
const fs = require('fs');
const PinyinMatch = require('pinyin-match');

const [namesFile, queriesFile, runsArg] = process.argv.slice(2);
if (!namesFile || !queriesFile) {
  console.error('usage: node filter.js NAMES_FILE QUERIES_FILE [RUNS]');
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
console.log(JSON.stringify({ names: names.length, queries: queries.length, ms: best, found }));
