'use strict';
// The site's worker (sw.js beside the page). It keeps every file of one build in a cache named by the
// build's content and answers the page's requests for them from it, so that a second visit downloads
// none of them and the game starts with the network gone. A new build (a changed sw.js, which the
// browser looks for at each start) is fetched whole in the background and waits; the page takes it at
// its next start, before the game runs (web_app.js), and only then are the old build's caches dropped.
// The site's settings file is the host's, not the build's: it is asked of the network at each start and
// the copy kept is what an offline start gets. Requests for anything else (the notification service, other hosts, files not of the build) go to the
// network untouched and are never kept.
//
// It also shows the game's notifications for the page (showNotification) and opens the game through
// the one the player clicks.

// The build: each file's SHA-256, written when the site is built (cmake/web_worker.cmake).
const kSite = /*BUILD_FILES*/ { build: 'unbuilt', files: {} };

const kCachePrefix = 'cuisine-quiz-';
const kCache = kCachePrefix + kSite.build;
const kScope = new URL(self.registration.scope);
const kHostFiles = new Set(['settings.json']);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file fetched past every HTTP cache and checked against the build's digest: a host that serves a
// file of another build (deployed meanwhile) fails the install, which the next start tries again. The
// host's own files are taken as they come.
async function fetchChecked(name) {
  const response = await fetch(new URL(name, kScope), { cache: 'no-store' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.clone().arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (!kHostFiles.has(name) && digest !== kSite.files[name]) throw new Error(`${name} is not of build ${kSite.build}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(Object.keys(kSite.files).map(async (name) => [name, await fetchChecked(name)]));
    const cache = await caches.open(kCache);
    await Promise.all(responses.map(([name, response]) => cache.put(new URL(name, kScope), response)));
    // The first build of this browser has no game to wait for: it controls the open page at once.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page, before its game runs, takes a build that waits (never a running game's page: it holds the
// data folder's lock, so no other page of the site runs a game).
self.addEventListener('message', (event) => {
  if (event.data === 'take-new-build') self.skipWaiting();
  else if (event.data === 'build' && event.source) event.source.postMessage({ build: kSite.build });
});

// The file of the build that a request of the site names ('' and any address of the page itself: the page).
function buildFile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  if (url.origin !== kScope.origin || !url.pathname.startsWith(kScope.pathname)) return null;
  let name = decodeURIComponent(url.pathname.slice(kScope.pathname.length));
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  return Object.prototype.hasOwnProperty.call(kSite.files, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = buildFile(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const address = new URL(name, kScope);
    if (kHostFiles.has(name)) {
      try {
        const response = await fetch(event.request);
        if (response.ok) await cache.put(address, response.clone());
        return response;
      } catch (e) {
        const kept = await cache.match(address);
        if (kept) return kept;
        throw e;
      }
    }
    const kept = await cache.match(address);
    return kept || fetch(event.request);
  })());
});

// The game opened through notification id: a page of the site already open is focused and starts the
// game again through it (its other address options kept); else a new one opens.
async function openThroughNotification(id) {
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const page = windows.find((c) => new URL(c.url).pathname.startsWith(kScope.pathname));
  const address = new URL(page ? page.url : kScope.href);
  address.searchParams.set('notification', String(id));
  if (page) {
    const focused = await page.focus().catch(() => page);
    if (focused.navigate) return focused.navigate(address.href);
  }
  return self.clients.openWindow(address.href);
}
self.cqOpenThroughNotification = openThroughNotification;

self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  const id = event.notification.data && event.notification.data.id;
  if (Number.isInteger(id)) event.waitUntil(openThroughNotification(id));
});
