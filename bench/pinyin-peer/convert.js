// Converts every name of a names file (one per line) to toneless pinyin and prints the best of
// several timed runs, in milliseconds, as JSON: {"names": N, "ms": T}.
'use strict';
const fs = require('fs');
const { pinyin } = require('pinyin-pro');

const file = process.argv[2];
const runs = Number(process.argv[3] || 10);
if (!file) {
  console.error('usage: node convert.js NAMES_FILE [RUNS]');
  process.exit(2);
}
const names = fs.readFileSync(file, 'utf8').split('\n').filter((n) => n.length > 0);

function convertAll() {
  let sink = 0;
  for (const name of names)
    sink += pinyin(name, { toneType: 'none', type: 'string' }).length;
  return sink;
}

convertAll(); // warm-up: dictionary load and JIT
let best = Infinity;
for (let i = 0; i < runs; ++i) {
  const start = process.hrtime.bigint();
  convertAll();
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  best = Math.min(best, ms);
}
console.log(JSON.stringify({ names: names.length, ms: best }));
