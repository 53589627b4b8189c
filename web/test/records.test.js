// records.test.js -- the player's records store (web/pudwig-records.js) on good, refusing, full and damaged storage, under plain node
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert');
const records = require('../pudwig-records');

// A Storage as browsers give it, holding items; `fail` makes some calls throw
// as browsers do: 'get', 'set' (every write), 'quota' (writes once more than
// `room` characters are kept), or 'access' (reaching the storage at all).
function storage({ items = {}, fail = '', room = Infinity } = {}) {
  const kept = new Map(Object.entries(items));
  const used = () => [...kept].reduce((n, [k, v]) => n + k.length + v.length, 0);
  const quota = () => Object.assign(new Error('The quota has been exceeded.'), { name: 'QuotaExceededError' });
  const s = {
    kept,
    getItem(key) {
      if (fail === 'get') throw new Error('SecurityError');
      return kept.has(key) ? kept.get(key) : null;
    },
    setItem(key, value) {
      if (fail === 'set') throw quota();
      const before = kept.get(key);
      kept.set(key, String(value));
      if (fail === 'quota' && used() > room) {
        if (before === undefined) kept.delete(key);
        else kept.set(key, before);
        throw quota();
      }
    },
    removeItem(key) { kept.delete(key); },
  };
  return fail === 'access' ? () => { throw new Error('The operation is insecure.'); } : s;
}

const stored = (s, game) => JSON.parse(s.kept.get(`pudwig.records.${game}`));

describe('records on a good store', () => {
  test('the sprint keeps the best time and counts every finished race, across openings', () => {
    const s = storage();
    const first = records.open(s, 'sprint');
    assert.deepStrictEqual(first.record(), { version: 1, best: null, races: 0 });
    first.finished(1523);
    first.finished(1710);
    assert.deepStrictEqual(records.open(s, 'sprint').record(), { version: 1, best: 1523, races: 2 });
    records.open(s, 'sprint').finished(1402);
    assert.deepStrictEqual(stored(s, 'sprint'), { version: 1, best: 1402, races: 3 });
    assert.strictEqual(first.state(), 'kept');
  });

  test('the puzzle keeps its cleared stages once each, in order, and counts falls; the games keep apart', () => {
    const s = storage();
    const puzzle = records.open(s, 'puzzle');
    for (const stage of [5, 2, 5, 12]) puzzle.cleared(stage);
    puzzle.fell();
    assert.deepStrictEqual(records.open(s, 'puzzle').record(), { version: 1, cleared: [2, 5, 12], falls: 1 });
    assert.deepStrictEqual(records.open(s, 'sprint').record(), { version: 1, best: null, races: 0 });
  });

  test('two pages of one game add up rather than overwrite each other', () => {
    const s = storage();
    const one = records.open(s, 'puzzle');
    const two = records.open(s, 'puzzle');
    one.cleared(3);
    two.cleared(4);
    one.fell();
    two.fell();
    assert.deepStrictEqual(stored(s, 'puzzle'), { version: 1, cleared: [3, 4], falls: 2 });
  });

  test('forgetting empties the record in the store', () => {
    const s = storage();
    const sprint = records.open(s, 'sprint');
    sprint.finished(2000);
    assert.deepStrictEqual(sprint.forget(), { version: 1, best: null, races: 0 });
    assert.strictEqual(s.kept.has('pudwig.records.sprint'), false);
    assert.deepStrictEqual(records.open(s, 'sprint').record(), { version: 1, best: null, races: 0 });
  });
});

describe('records where the storage fails', () => {
  const refusals = [
    { what: 'no storage at all (a sandboxed frame gives none)', s: () => null },
    { what: 'reaching the storage throws', s: () => storage({ fail: 'access' }) },
    { what: 'reading it throws', s: () => storage({ fail: 'get' }) },
    { what: 'every write throws (an old private window)', s: () => storage({ fail: 'set' }) },
  ];
  for (const { what, s } of refusals) {
    test(`${what}: the records last as long as the page, and the store says they cannot be kept`, () => {
      const sprint = records.open(s(), 'sprint');
      assert.strictEqual(sprint.state(), 'refused');
      sprint.finished(1800);
      sprint.finished(1700);
      assert.deepStrictEqual(sprint.record(), { version: 1, best: 1700, races: 2 });
      assert.strictEqual(sprint.state(), 'refused');
      assert.deepStrictEqual(sprint.forget(), { version: 1, best: null, races: 0 });
    });
  }

  test('a full quota: the change lasts in the page, the store says so, and the next write that fits is kept', () => {
    const s = storage({ fail: 'quota', room: 80 });
    const puzzle = records.open(s, 'puzzle');
    assert.strictEqual(puzzle.state(), 'kept');
    puzzle.cleared(1);
    assert.strictEqual(puzzle.state(), 'kept');
    s.kept.set('another site', 'x'.repeat(30)); // the storage fills up
    puzzle.cleared(10);
    assert.strictEqual(puzzle.state(), 'full');
    assert.deepStrictEqual(puzzle.record().cleared, [1, 10], 'the page lost the stage it could not keep');
    assert.deepStrictEqual(stored(s, 'puzzle').cleared, [1], 'the store holds a half-written record');
    s.kept.delete('another site');
    puzzle.fell();
    assert.strictEqual(puzzle.state(), 'kept');
    assert.deepStrictEqual(stored(s, 'puzzle'), { version: 1, cleared: [1, 10], falls: 1 });
  });

  const damaged = [
    ['not JSON', '{"version":1,"best":'],
    ['JSON but no record', '"fast"'],
    ['null', 'null'],
    ['a record of no version', '{"best":1200,"races":1}'],
    ['a best time that is no number', '{"version":1,"best":"12.00","races":1}'],
    ['races that do not add up', '{"version":1,"best":1200,"races":-1}'],
  ];
  for (const [what, text] of damaged) {
    test(`something unreadable kept (${what}): the record starts afresh, is kept, and the store says it was reset`, () => {
      const s = storage({ items: { 'pudwig.records.sprint': text } });
      const sprint = records.open(s, 'sprint');
      assert.strictEqual(sprint.state(), 'reset');
      assert.deepStrictEqual(stored(s, 'sprint'), { version: 1, best: null, races: 0 });
      sprint.finished(1500);
      assert.strictEqual(sprint.state(), 'reset', 'the word that the records were reset went before the page closed');
      assert.deepStrictEqual(records.open(s, 'sprint').record(), { version: 1, best: 1500, races: 1 });
    });
  }

  test('unreadable puzzle records (a stage past 12, stages twice) are reset too', () => {
    for (const cleared of ['[13]', '[2,2]', '[0]', '"1,2"']) {
      const s = storage({ items: { 'pudwig.records.puzzle': `{"version":1,"cleared":${cleared},"falls":0}` } });
      assert.strictEqual(records.open(s, 'puzzle').state(), 'reset', cleared);
    }
  });

  test('a record from a newer version is left exactly as it is, whatever the page plays', () => {
    const text = '{"version":2,"best":1234,"races":9,"laps":[1234]}';
    const s = storage({ items: { 'pudwig.records.sprint': text } });
    const sprint = records.open(s, 'sprint');
    assert.strictEqual(sprint.state(), 'newer');
    sprint.finished(1100);
    assert.deepStrictEqual(sprint.record(), { version: 1, best: 1100, races: 1 });
    sprint.forget();
    assert.strictEqual(s.kept.get('pudwig.records.sprint'), text);
  });
});
