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
    // The page scripts: classic scripts, one global scope for the page, beside
    // the game's Emscripten runtime (whose ENV the page glue sets). Each
    // defines one name there that the others use: pudwigPage and Module (which
    // the runtime reads and the touch controls call the game through),
    // pudwigRecords, pudwigDensity; the last two are also Node.js modules for
    // the tests, where there is a module to export them through.
    files: ['web/*.js'],
    ignores: ['web/*.config.js'],
    languageOptions: {
      ecmaVersion: 2019,
      sourceType: 'script',
      globals: {
        ...globals.browser,
        ENV: 'readonly',
        Module: 'writable',
        pudwigPage: 'writable',
        pudwigRecords: 'writable',
        pudwigDensity: 'writable',
        module: 'readonly',
      },
    },
    rules: {
      'prefer-const': 'off', // var throughout, as above
      // the script that defines one of the names above declares it with var
      'no-redeclare': ['error', { builtinGlobals: false }],
    },
  },
  {
    // The service worker, as written.
    files: ['build-web/sw.js'],
    languageOptions: {
      ecmaVersion: 2019,
      sourceType: 'script',
      globals: { ...globals.serviceworker },
    },
  },
  {
    // The tests, their helpers, the benchmark and the configurations:
    // Node.js. Functions handed to page.evaluate run in the page, so those
    // files see the browser's globals too, and the names the game's
    // Emscripten runtime gives the page.
    files: ['web/test/**/*.js', 'bench/*.js', 'web/*.config.js', 'web/.htmlvalidate.cjs'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'commonjs',
      globals: {
        ...globals.node,
        ...globals.browser,
        Module: 'readonly',
        UTF8ToString: 'readonly',
        err: 'readonly',
        exit: 'readonly',
        abort: 'readonly',
        _abort: 'readonly',
      },
    },
  },
];
