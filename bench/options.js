// options.js -- the web benchmarks' command line: an option's value follows its name
'use strict';

const path = require('path');

// The value given after name (--rounds 5), or fallback when name is not given.
function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

// The built site to measure: --site DIR, else build-web/ beside bench/.
function siteOption() {
  return path.resolve(option('--site', path.join(__dirname, '..', 'build-web')));
}

module.exports = { option, siteOption };
