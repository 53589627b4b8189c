// .htmlvalidate.cjs -- html-validate's rules for the pages, checked as built into build-web/
//
//   web/node_modules/.bin/html-validate --config web/.htmlvalidate.cjs build-web/*.html ...   (tools/lint runs it)
//
// Every template (page.html.in, site-head.html.in, index.html) is checked in
// the pages made from it, where its placeholders are filled in.
'use strict';

module.exports = {
  extends: ['html-validate:recommended'],
  rules: {
    // The pages write <!doctype html> in lower case, which HTML reads the same.
    'doctype-style': 'off',
  },
};
