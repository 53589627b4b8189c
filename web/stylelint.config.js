// stylelint.config.js -- Stylelint's rules for the pages' style sheet (web/pudwig.css)
//
//   web/node_modules/.bin/stylelint web/pudwig.css     (tools/lint runs it)
//
// The standard set, less what does not fit this sheet.
'use strict';

module.exports = {
  extends: 'stylelint-config-standard',
  rules: {
    // The sheet is compact, one rule after another: it sets off its sections
    // with a comment and an empty line, not every rule, at-rule and comment.
    'rule-empty-line-before': null,
    'at-rule-empty-line-before': null,
    'comment-empty-line-before': null,
    'custom-property-empty-line-before': null,
    // A section (the page, any screen, the touch controls) adds what it is
    // about to a selector an earlier section set out: .game, #play.
    'no-duplicate-selectors': null,
    // Safari on the iPhone reads user-select only with its -webkit- prefix.
    'property-no-vendor-prefix': [true, { ignoreProperties: ['user-select'] }],
    // Media queries in the older notation, (max-width: ...), which every phone
    // browser reads; the range notation needs Safari 16.4.
    'media-feature-range-notation': 'prefix',
    // The sheet runs section by section (the page, any screen, the touch
    // controls); where a later section's selector is the less specific, no two
    // rules set one property of one element to different values.
    'no-descending-specificity': null,
  },
};
