'use strict';
// The page as an installed app (index.html loads it before the game):
//  - the site's worker (sw.js) is registered once the game runs and its later pictures are in; a new build it fetched in the background
//    is taken at the page's next start, before the game's program loads (beforeStart);
//  - the game's scheduled notifications (notifications.json of the data folder) are shown through the
//    worker at their time while a page of the site is open, also hidden. One that came due while no page
//    was open is not shown afterwards: without a push service nothing runs then;
//  - the permission to show them is asked once the player has finished a dish, in the player's language,
//    and a refusal (the player's or the browser's) is kept: never asked again in this visit.
(function () {
  var hasWorker = 'serviceWorker' in navigator;
  var hasNotifications = 'Notification' in window;
  var app = window.cqWebApp = { asked: 0 };

  function warn(what) {
    return function (e) { console.warn(what + ': ' + (e && e.message ? e.message : e)); };
  }

  // quietMs after the page's load event.
  function afterLoad(quietMs) {
    return new Promise(function (resolve) {
      function later() { setTimeout(resolve, quietMs); }
      if (document.readyState === 'complete') later();
      else window.addEventListener('load', later, { once: true });
    });
  }

  // A build waiting in the background is taken now: the worker switches and the page loads again from it.
  // No other page of the site runs a game meanwhile (this page holds the data folder's lock).
  app.beforeStart = function () {
    if (!hasWorker || !navigator.serviceWorker.controller) return Promise.resolve();
    return navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting) return;
      return new Promise(function (resolve) {
        var starting = false;
        navigator.serviceWorker.addEventListener('controllerchange', function () { if (!starting) location.reload(); });
        // Asked once this page's own requests (its icons and manifest, which the browser fetches just after the
        // load event) are done: Chromium stops the old worker to switch, and a request that starts it again
        // meanwhile holds the switch until the page goes, and then the navigation away hangs.
        afterLoad(1000).then(function () {
          if (registration.waiting && !starting) registration.waiting.postMessage('take-new-build');
        });
        // A build that does not take over in time (gone meanwhile, or its worker slow to start): the game starts
        // on the one it has, and a switch that comes later waits for the next start (never a reload mid-game).
        setTimeout(function () { starting = true; resolve(); }, 12000);
      });
    }).catch(warn('The site\'s new build could not be taken'));
  };

  app.started = function (FS) {
    readScheduled(FS);
    if (!hasWorker) return;
    // Registered once the first frame and the later pictures are in (or after a minute without them), so that
    // the files its install keeps never hold up the game's own first frame: by then they come from the
    // browser's cache.
    var waited = 0;
    (function register() {
      var page = window.cuisineQuiz;
      if ((page && page.laterPicturesMs !== null && page.laterPicturesMs !== undefined) || waited >= 60000) {
        navigator.serviceWorker.register('sw.js').catch(warn('The site\'s worker could not be registered'));
        return;
      }
      waited += 250;
      setTimeout(register, 250);
    })();
  };

  // ---- the game's notifications ------------------------------------------------------------------------

  var kFile = '/data/notifications.json';
  var kLongestWait = 3600000;  // a later one is waited for in steps (timers hold 2^31 ms at most)
  var lastText = null;
  var timers = {};      // key: the timer of a notification still to come
  var done = {};        // key: shown, or due already when the page started
  var shownIds = {};    // id: shown by this page
  var firstRead = true;

  // The game's local date and time (2027-01-03T15:20:00.000) as an instant of this browser's clock.
  function fireMs(text) {
    var m = /^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.(\d{3})$/.exec(text || '');
    if (!m) return NaN;
    var d = new Date(2000, 0, 1);
    d.setFullYear(+m[1], +m[2] - 1, +m[3]);
    d.setHours(+m[4], +m[5], +m[6], +m[7]);
    return d.getTime();
  }

  function show(n) {
    shownIds[n.id] = true;
    if (!hasNotifications || Notification.permission !== 'granted' || !hasWorker) return;
    navigator.serviceWorker.ready.then(function (registration) {
      return registration.showNotification(n.title, {
        body: n.text, tag: 'cuisine-quiz-' + n.id, icon: 'icon-192.png', data: { id: n.id },
      });
    }).catch(warn('The notification ' + n.id + ' could not be shown'));
  }

  function plan(key, n, at) {
    timers[key] = setTimeout(function () {
      delete timers[key];
      if (Date.now() < at) { plan(key, n, at); return; }
      done[key] = true;
      show(n);
    }, Math.min(Math.max(0, at - Date.now()), kLongestWait));
  }

  function withdraw(id) {
    delete shownIds[id];
    if (!hasWorker || !navigator.serviceWorker.controller) return;
    navigator.serviceWorker.ready.then(function (registration) {
      return registration.getNotifications({ tag: 'cuisine-quiz-' + id });
    }).then(function (shown) {
      shown.forEach(function (n) { n.close(); });
    }).catch(warn('The notification ' + id + ' could not be withdrawn'));
  }

  // What the game has scheduled, read again whenever the data folder changed: new ones wait for their time
  // (one scheduled with a time already past shows at once), withdrawn ones are dropped or closed.
  function readScheduled(FS) {
    var text;
    try { text = FS.readFile(kFile, { encoding: 'utf8' }); } catch (e) { text = ''; }
    if (text === lastText) return;
    lastText = text;
    var list;
    try { list = text ? JSON.parse(text).notifications : []; } catch (e) { warn('notifications.json')(e); return; }
    if (!Array.isArray(list)) list = [];
    var now = Date.now(), keys = {}, ids = {};
    list.forEach(function (n) {
      if (!n || !Number.isInteger(n.id)) return;
      var at = fireMs(n.fireTime);
      if (!Number.isFinite(at)) return;
      var key = JSON.stringify([n.id, n.fireTime, n.title, n.text]);
      keys[key] = true;
      ids[n.id] = true;
      if (timers[key] || done[key]) return;
      if (firstRead && at <= now) { done[key] = true; return; }
      plan(key, { id: n.id, title: String(n.title || ''), text: String(n.text || '') }, at);
    });
    firstRead = false;
    Object.keys(timers).forEach(function (key) {
      if (!keys[key]) { clearTimeout(timers[key]); delete timers[key]; }
    });
    Object.keys(shownIds).forEach(function (id) { if (!ids[id]) withdraw(id); });
  }
  app.dataChanged = readScheduled;

  // ---- the permission, asked after a finished dish ----------------------------------------------------

  var kRefusedKey = 'cuisine-quiz-notifications-refused';
  var texts = {
    en: { ask: 'Cuisine Quiz can tell you when new dishes and rewards are waiting for you, also while this page ' +
               'is in the background. Allow notifications?',
          yes: 'Allow', no: 'Not now' },
    tr: { ask: 'Cuisine Quiz, yeni yemekler ve ödüller sizi beklediğinde, bu sayfa arka plandayken de size ' +
               'haber verebilir. Bildirimlere izin verilsin mi?',
          yes: 'İzin ver', no: 'Şimdi değil' },
  };
  var refused = false;
  function refusedInVisit() {
    if (refused) return true;
    try { return sessionStorage.getItem(kRefusedKey) === '1'; } catch (e) { return false; }
  }
  function refuse() {
    refused = true;
    try { sessionStorage.setItem(kRefusedKey, '1'); } catch (e) { /* kept for this page only */ }
  }

  function ask(language) {
    var words = texts[language] || texts.en;
    var panel = document.createElement('div');
    panel.id = 'notification-ask';
    panel.setAttribute('role', 'dialog');
    panel.setAttribute('aria-live', 'polite');
    panel.lang = texts[language] ? language : 'en';
    panel.style.cssText = 'position:fixed;left:50%;bottom:max(16px,env(safe-area-inset-bottom));' +
      'transform:translateX(-50%);width:min(92vw,28em);box-sizing:border-box;padding:16px;border-radius:14px;' +
      'background:#2b1a10;color:#fff4e8;font:16px/1.4 sans-serif;box-shadow:0 4px 18px rgba(0,0,0,.5);z-index:10';
    var text = document.createElement('p');
    text.style.margin = '0 0 12px';
    text.textContent = words.ask;
    panel.appendChild(text);
    var row = document.createElement('div');
    row.style.cssText = 'display:flex;gap:12px;justify-content:flex-end';
    function button(label, primary, then) {
      var b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.style.cssText = 'min-height:44px;min-width:88px;padding:0 16px;border-radius:22px;font:inherit;' +
        'border:2px solid #f08a3c;' + (primary ? 'background:#f08a3c;color:#2b1a10' : 'background:none;color:#fff4e8');
      b.addEventListener('click', function () {
        panel.remove();
        then();
      });
      row.appendChild(b);
      return b;
    }
    button(words.no, false, refuse);
    button(words.yes, true, function () {
      Promise.resolve(Notification.requestPermission()).then(function (answer) {
        if (answer !== 'granted') refuse();
      }).catch(function (e) { refuse(); warn('The permission could not be asked')(e); });
    });
    panel.appendChild(row);
    document.body.appendChild(panel);
    app.asked++;
  }

  var pending = false;
  app.dishFinished = function (language) {
    if (!hasNotifications || !hasWorker || Notification.permission !== 'default' || refusedInVisit()) return;
    if (pending || document.getElementById('notification-ask')) return;
    pending = true;
    // After the dish's result has come in.
    setTimeout(function () {
      pending = false;
      if (Notification.permission === 'default' && !refusedInVisit()) ask(language);
    }, 1500);
  };
})();
