// pudwig-offline.js -- the site's pages play offline: the service worker's registration, and word of a new version
//
// A page registers the worker (sw.js) once it has all its own files: a game's
// page once the game has loaded, or failed to, the index page once it has
// loaded. It then tells the worker that serves it so (till then its files
// come from the build it started with), and asks a newer worker, installed
// meanwhile, to take over: it replaces the kept files, and a page that was
// itself served by an older worker says that a reload brings the new version.
// Offline play is optional: where the browser offers no service workers
// (plain HTTP from a host other than this machine, a sandboxed frame, storage
// refused) the page goes on as before, without offline play, and says nothing.
'use strict';

(function () {
  var workers = null;
  try {
    workers = navigator.serviceWorker || null; // reading it throws in a sandboxed frame
  } catch {
    workers = null;
  }
  if (!workers) return;
  var script = document.currentScript;
  var fromOlder = workers.controller !== null; // this page was served by a worker

  // On a game's page at the head of what is under the game, never over a
  // game being played; under the heading elsewhere.
  function tell(text) {
    var notice = document.getElementById('update');
    if (!notice) {
      notice = document.createElement('p');
      notice.id = 'update';
      notice.setAttribute('role', 'status');
      var below = document.querySelector('.below');
      var heading = document.querySelector('h1');
      if (below) below.insertBefore(notice, below.firstChild);
      else heading.parentNode.insertBefore(notice, heading.nextSibling);
    }
    notice.textContent = text;
  }

  // Set as the handler, so that messages flow from the start in every browser.
  workers.onmessage = function (event) {
    if (fromOlder && event.data && event.data.version) {
      tell('A new version of the games (' + event.data.version + ') has been installed. ' +
           'Reload the page to play it.');
    }
  };

  // An installed worker that waits takes over once asked.
  function takeOverWhenInstalled(worker) {
    if (!worker) return;
    if (worker.state === 'installed') {
      worker.postMessage('take over');
      return;
    }
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed') worker.postMessage('take over');
    });
  }

  // No worker (storage refused, a private window in some browsers), whether
  // refused at once or later: no offline play, and the page goes on.
  function register() {
    try {
      if (workers.controller) workers.controller.postMessage('loaded');
      workers.register(new URL('sw.js', script.src).href).then(function (registration) {
        takeOverWhenInstalled(registration.waiting);
        takeOverWhenInstalled(registration.installing);
        registration.addEventListener('updatefound', function () {
          takeOverWhenInstalled(registration.installing);
        });
      }, function () {});
    } catch {
      workers = null;
    }
  }

  if (window.pudwigPage) {
    window.pudwigPage.settled(register);
  } else if (document.readyState === 'complete') {
    register();
  } else {
    window.addEventListener('load', register);
  }
})();
