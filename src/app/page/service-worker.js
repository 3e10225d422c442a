// The page's service worker. It keeps the program and every file that the page fetched, so that a page once visited
// starts, and plays against the computer, without the network. Each version of the page has a cache of its own: a new
// version is fetched beside the old one, takes over at the next start, once no page of the old one is open, and then
// removes the old cache. So a page is only ever served the files of its own version.
"use strict";

const version = "@PAGE_VERSION@";
const cacheName = `velmora-${version}`;
// What a start needs. The page puts the program's three files into this cache as they arrive, which spares fetching
// them twice.
const start = ["./", "manifest.json", "velmora-192.png", "velmora-512.png", "velmora.js", "velmora.wasm", "velmora.data"];

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    const missing = [];
    for (const file of start) if (!await cache.match(file, {ignoreVary: true})) missing.push(file);
    // From the server itself: the browser's own cache may still hold the files of another version.
    await cache.addAll(missing.map(file => new Request(file, {cache: "reload"})));
  })());
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("velmora-") && name !== cacheName) await caches.delete(name);
    }
    // The first visit's page, which no worker served, is served from now on.
    await self.clients.claim();
  })());
});

const scope = new URL(self.registration.scope);

/// Whether a request is for the page itself, which every query of its address shows.
function isPage(url) {
  return url.pathname === scope.pathname || url.pathname === `${scope.pathname}index.html`;
}

/// The kept file, or the server's answer as soon as it comes. The worker lives on until a copy of the answer is kept:
/// the page does not wait for that.
async function answer(event) {
  const {request} = event;
  const cache = await caches.open(cacheName);
  const page = request.mode === "navigate";
  const kept = await cache.match(page ? "./" : request, {ignoreSearch: page, ignoreVary: true});
  if (kept) return kept;
  const fetched = await fetch(request);
  if (fetched.status === 200 && !page) event.waitUntil(cache.put(request, fetched.clone()).catch(() => {}));
  return fetched;
}

self.addEventListener("fetch", event => {
  const {request} = event;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  if (request.mode === "navigate" && !isPage(url)) return;
  event.respondWith(answer(event));
});

// The first visit's page names what it fetched before this worker served it.
self.addEventListener("message", event => {
  const files = event.data?.fetched;
  if (!Array.isArray(files)) return;
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    for (const file of files) {
      const url = new URL(file, scope);
      if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname) || await cache.match(url, {ignoreVary: true})) continue;
      await cache.add(url).catch(() => {});
    }
  })());
});
