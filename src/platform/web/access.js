// The page's accessible mirror of the game (appended to the program's JavaScript). The game draws on one
// canvas, which a screen reader cannot read; over it the page keeps an invisible element for every control
// the game's focus keys reach now, at its place, with its name in the player's language and its kind (a
// button, the volume slider, the language list), in the game's focus order. Moving a screen reader's (or the
// Tab key's) focus onto one moves the game's focus there, and pressing it (Enter, Space, a screen reader's
// activation) presses the control as a tap would. The arrows, 1 to 6 and Escape on it are the game's keys.
// What the game says aloud (a pick, a result, the dish asked for) goes to a polite live region.
(function () {
  'use strict';
  var kPollMs = 150;
  var layer = null, live = null, elements = new Map(), started = false, timer = null;

  // Whether the player is in the mirror (a screen reader or the Tab key put the page's focus there), until
  // they touch or click the game itself.
  var usingMirror = false;

  function setUp() {
    layer = document.createElement('div');
    layer.id = 'access';
    layer.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;overflow:visible;pointer-events:none;';
    live = document.createElement('div');
    live.id = 'access-live';
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    live.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);';
    document.body.appendChild(layer);
    document.body.appendChild(live);
    layer.addEventListener('focusin', function () { usingMirror = true; });
    document.addEventListener('pointerdown', function () { usingMirror = false; }, true);
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.setAttribute('aria-label', document.title);
  }

  var gameKeys = { ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right', Escape: 'escape',
                   1: '1', 2: '2', 3: '3', 4: '4', 5: '5', 6: '6' };

  function element(target) {
    var el = elements.get(target.id);
    if (el && el.dataset.role === target.role) return el;
    if (el) el.remove();
    el = document.createElement(target.role === 'slider' ? 'div' : 'button');
    el.dataset.id = target.id;
    el.dataset.role = target.role;
    el.tabIndex = 0;
    if (target.role === 'slider') {
      el.setAttribute('role', 'slider');
      el.setAttribute('aria-valuemin', '0');
      el.setAttribute('aria-valuemax', '100');
    } else {
      el.type = 'button';
      if (target.role === 'combobox') el.setAttribute('aria-haspopup', 'listbox');
    }
    el.style.cssText = 'position:fixed;margin:0;padding:0;border:0;opacity:0;pointer-events:none;';
    el.addEventListener('focus', function () { Module.ccall('cq_access_focus', 'number', ['string'], [el.dataset.id]); });
    el.addEventListener('click', function (e) {
      e.preventDefault();
      Module.ccall('cq_access_focus', 'number', ['string'], [el.dataset.id]);
      Module.ccall('cq_access_key', null, ['string'], ['enter']);
    });
    el.addEventListener('keydown', function (e) {
      var key = gameKeys[e.key];
      if (!key) return;
      e.preventDefault();
      e.stopPropagation();
      Module.ccall('cq_access_focus', 'number', ['string'], [el.dataset.id]);
      Module.ccall('cq_access_key', null, ['string'], [key]);
    });
    elements.set(target.id, el);
    return el;
  }

  // A game that has ended, or stopped for another tab, has no controls left: the mirror empties and stops.
  function over() {
    var state = window.cuisineQuiz && window.cuisineQuiz.state;
    return state === 'ended' || state === 'left' || state === 'stopped' || state === 'failed';
  }
  function stop() {
    clearInterval(timer);
    elements.forEach(function (el) { el.remove(); });
    elements.clear();
  }

  function update() {
    if (over()) { stop(); return; }
    if (!layer || document.hidden || !Module._cq_access_changed) return;
    var said = JSON.parse(UTF8ToString(Module._cq_access_said()));
    if (said.length) live.textContent = said.join(' ');
    if (!Module._cq_access_changed()) return;
    var targets = JSON.parse(UTF8ToString(Module._cq_access_targets())).targets;
    var seen = new Set(), focusedEl = null;
    targets.forEach(function (t, i) {
      var el = element(t);
      seen.add(t.id);
      if (el.getAttribute('aria-label') !== t.name) el.setAttribute('aria-label', t.name);
      if (t.role !== 'slider' && el.textContent !== t.name) el.textContent = t.name;
      if (t.role === 'slider') el.setAttribute('aria-valuenow', String(t.value));
      el.style.left = t.x + 'px';
      el.style.top = t.y + 'px';
      el.style.width = t.w + 'px';
      el.style.height = t.h + 'px';
      // The page's order is the game's focus order, so the browser's Tab visits them as the game's does.
      if (layer.children[i] !== el) layer.insertBefore(el, layer.children[i] || null);
      if (t.focused) focusedEl = el;
    });
    elements.forEach(function (el, id) {
      if (seen.has(id)) return;
      el.remove();
      elements.delete(id);
    });
    // A player in the mirror follows the game's focus: an arrow moved it, or a new screen took it.
    if (usingMirror && focusedEl && document.activeElement !== focusedEl) focusedEl.focus({ preventScroll: true });
  }

  var before = Module.cqStarted;
  Module.cqStarted = function () {
    if (before) before.apply(this, arguments);
    if (started) return;
    started = true;
    setUp();
    timer = setInterval(update, kPollMs);
  };
})();
