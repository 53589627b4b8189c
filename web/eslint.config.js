// eslint.config.js -- ESLint's rules for the pages' scripts, the service worker, the browser tests and the web benchmark
//
//   web/node_modules/.bin/eslint -c web/eslint.config.js     from the top folder (tools/lint runs it)
//
// Paths are from the top folder, which is ESLint's base when it is given this
// file with -c. The service worker is checked as written into build-web/ (its
// template, sw.js.in, holds the list of files as a placeholder, not JavaScript).
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  {
    ignores: ['**/node_modules/**', 'build*/**', '!build-web/sw.js'],
  },
  js.configs.recommended,
  {
    // What every file is held to, beyond the recommended set: declared
    // variables only, none unused, and no loose equality.
    rules: {
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
      'no-var': 'off', // the page scripts keep to var, which every browser they target reads
      eqeqeq: ['error', 'always'],
      'no-shadow': 'error',
      'prefer-const': 'error',
      strict: ['error', 'global'],
    },
  },
  {
    // The page scripts: classic scripts, one global scope for the page. The
    // page glue defines Module, which Emscripten's runtime reads and the touch
    // controls call the game through.
    files: ['web/*.js'],
    ignores: ['web/eslint.config.js'],
    languageOptions: {
      ecmaVersion: 2017,
      sourceType: 'script',
      globals: { ...globals.browser, Module: 'writable', pudwigPage: 'writable' },
    },
    rules: {
      'prefer-const': 'off', // var throughout, as above
    },
  },
  {
    // The service worker, as written.
    files: ['build-web/sw.js'],
    languageOptions: {
      ecmaVersion: 2017,
      sourceType: 'script',
      globals: { ...globals.serviceworker },
    },
  },
  {
    // The tests, their helpers, the benchmark and this file: Node.js.
    // Functions handed to page.evaluate run in the page, so those files see
    // the browser's globals too.
    files: ['web/test/**/*.js', 'bench/*.js', 'web/eslint.config.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'commonjs',
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
