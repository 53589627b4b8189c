// hidden.js -- a game's page holds the game while the page is hidden
//
// A browser gives a hidden page about one timer a second while the game's
// clock runs on, so a race would count seconds the player could not run. While
// the page is hidden (another tab in front, the screen off, the page left for
// another) the game is held: no tick runs and its clock stands still
// (pageHidden, pageShown: web/page.cpp). Shown again, it goes on from where it
// stood: the count-down from its digit, the race with its time, the puzzle's
// step from its middle.
'use strict';

(function () {
  var left = false; // the page was left (pagehide) and has not come back (pageshow)
  var held = false; // what the game was last told

  // Only a game that runs is held or let go: not while it loads, nor once it has ended.
  function live() {
    return typeof Module === 'object' && Module.calledRun === true && !window.ABORT &&
      typeof Module._pageHidden === 'function' && !pudwigPage.ended();
  }

  function follow() {
    var hide = left || document.visibilityState === 'hidden';
    if (hide === held || !live()) return;
    held = hide;
    if (hide) Module._pageHidden();
    else Module._pageShown();
  }

  document.addEventListener('visibilitychange', follow);
  window.addEventListener('pagehide', function () {
    left = true;
    follow();
  });
  window.addEventListener('pageshow', function () {
    left = false;
    follow();
  });
  // A page opened behind another starts its game held.
  Module.postRun = [].concat(Module.postRun || [], follow);
})();
