// screens.js -- the screens the page tests lay the games out on: phones and a tablet, upright and on their side
'use strict';

// Each as wide as a common one, in CSS pixels, with the pixel ratio it has.
const SIZES = [
  { width: 390, height: 844, ratio: 3 },
  { width: 360, height: 640, ratio: 2 },
  { width: 320, height: 568, ratio: 1 },
  { width: 768, height: 1024, ratio: 2 }, // a tablet
];

// A touch screen's viewport, width x height CSS pixels at a pixel ratio.
function touchScreen(width, height, ratio = 1) {
  return { width, height, deviceScaleFactor: ratio, hasTouch: true, isMobile: true };
}

// Every size upright and on its side, a touch screen at its own pixel ratio
// (or at ratio 1, where a test compares its pixels with the desktop's).
function touchScreens({ ratio1 = false } = {}) {
  return SIZES.flatMap(({ width, height, ratio }) => ['portrait', 'landscape'].map((holding) => ({
    name: `${width}x${height}-${holding}`,
    viewport: holding === 'portrait' ? touchScreen(width, height, ratio1 ? 1 : ratio)
      : touchScreen(height, width, ratio1 ? 1 : ratio),
  })));
}

module.exports = { touchScreen, touchScreens };
