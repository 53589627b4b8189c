// pudwig-records.js -- the player's records, kept in the browser's storage: the sprint's best time and finished races, the puzzle's cleared stages and falls
//
// Each game keeps one record under its own key, as JSON with a version. The
// store is read again before every change, so that two pages of the same game
// add up rather than overwrite each other. Where the storage is refused (a
// private window, a sandboxed frame, a browser that throws on access) the
// records last as long as the page and the store says so; where it holds
// something unreadable the record starts afresh and the store says it was
// reset; a record written by a newer version is left as it is. A write the
// storage refuses (a full quota) keeps the record in the page and says so.
// Nothing here throws. Runs in a page and under plain node alike.
'use strict';

var pudwigRecords = (function () {
  var VERSION = 1;
  var STAGES = 12;
  var PREFIX = 'pudwig.records.';

  // A game's empty record, and whether a stored one is sound.
  var KINDS = {
    sprint: {
      empty: function () { return { version: VERSION, best: null, races: 0 }; },
      sound: function (r) {
        return (r.best === null || (Number.isInteger(r.best) && r.best > 0)) &&
          Number.isInteger(r.races) && r.races >= 0 && (r.best === null) === (r.races === 0);
      },
    },
    puzzle: {
      empty: function () { return { version: VERSION, cleared: [], falls: 0 }; },
      sound: function (r) {
        return Array.isArray(r.cleared) && r.cleared.every(function (s, i) {
          return Number.isInteger(s) && s >= 1 && s <= STAGES && (i === 0 || s > r.cleared[i - 1]);
        }) && Number.isInteger(r.falls) && r.falls >= 0;
      },
    },
  };

  // The storage itself, or null where reaching it throws or it is missing.
  function reach(storage) {
    try {
      var s = typeof storage === 'function' ? storage() : storage;
      return s && typeof s.getItem === 'function' ? s : null;
    } catch (e) {
      return null;
    }
  }

  // Opens game's records ('sprint' or 'puzzle') in storage (a Storage, or a
  // function that returns one and may throw). The store's state is one of
  // 'kept' (the storage keeps them), 'refused' (the storage cannot be used:
  // they last as long as the page), 'reset' (what was kept could not be read
  // and was replaced), 'newer' (kept by a newer version: read, never changed
  // here), 'full' (the last change could not be written: it lasts as long as
  // the page).
  function open(storage, game) {
    var kind = KINDS[game];
    var key = PREFIX + game;
    var store = reach(storage);
    var state = 'kept';
    var record = kind.empty();

    // The record as stored now: a copy of a sound one, null when there is none,
    // undefined when what is there cannot be read, 'newer' for a newer version,
    // 'refused' when the storage will not be read.
    function read() {
      var text;
      try {
        text = store.getItem(key);
      } catch (e) {
        return 'refused';
      }
      if (text === null) return null;
      var r;
      try {
        r = JSON.parse(text);
      } catch (e) {
        return undefined;
      }
      if (!r || typeof r !== 'object') return undefined;
      if (Number.isInteger(r.version) && r.version > VERSION) return 'newer';
      if (r.version !== VERSION || !kind.sound(r)) return undefined;
      return r;
    }

    function write(r) {
      try {
        store.setItem(key, JSON.stringify(r));
        return true;
      } catch (e) {
        return false;
      }
    }

    // A storage that answers but will not keep anything (Safari's old private
    // windows throw on every write) is as good as refused.
    function probe() {
      var test = PREFIX + 'probe';
      try {
        store.setItem(test, '1');
        store.removeItem(test);
        return true;
      } catch (e) {
        return false;
      }
    }

    if (!store) {
      state = 'refused';
    } else {
      var found = read();
      if (found === 'newer' || found === 'refused') {
        state = found;
      } else if (found === undefined) {
        state = write(record) ? 'reset' : 'refused';
      } else if (found === null) {
        if (!probe()) state = 'refused';
      } else {
        record = found;
      }
    }

    // Applies change to the record as stored now (or as the page holds it
    // where the storage is not used) and keeps the result.
    function update(change) {
      var base = record;
      if (state === 'kept' || state === 'reset') {
        var now = read();
        if (now === 'newer' || now === 'refused') {
          state = now;
        } else if (now) {
          base = now;
        }
      }
      var next = change(JSON.parse(JSON.stringify(base)));
      record = next;
      if (state === 'kept' || state === 'reset' || state === 'full') {
        if (!write(next)) state = 'full';
        else if (state === 'full') state = 'kept';
      }
      return copy();
    }

    function copy() {
      return JSON.parse(JSON.stringify(record));
    }

    return {
      state: function () { return state; },
      // The record: a copy, read afresh from a storage that keeps it.
      record: function () {
        if (state === 'kept' || state === 'reset') {
          var now = read();
          if (now && typeof now === 'object') record = now;
        }
        return copy();
      },
      // The sprint: a race finished in hundredths of a second.
      finished: function (hundredths) {
        return update(function (r) {
          r.races += 1;
          if (r.best === null || hundredths < r.best) r.best = hundredths;
          return r;
        });
      },
      // The puzzle: stage n (1 to 12) cleared.
      cleared: function (stage) {
        return update(function (r) {
          if (r.cleared.indexOf(stage) < 0) {
            r.cleared.push(stage);
            r.cleared.sort(function (a, b) { return a - b; });
          }
          return r;
        });
      },
      // The puzzle: a figure fell.
      fell: function () {
        return update(function (r) {
          r.falls += 1;
          return r;
        });
      },
      // Forgets the records; a newer version's are left alone.
      forget: function () {
        record = kind.empty();
        if (state === 'newer') return copy();
        if (state !== 'refused') {
          try {
            store.removeItem(key);
            state = 'kept';
          } catch (e) {
            state = 'full';
          }
        }
        return copy();
      },
    };
  }

  return { open: open, VERSION: VERSION };
})();

if (typeof module === 'object' && module.exports) module.exports = pudwigRecords;
