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

/// The file's address, if it is one of this page's.
function ours(file) {
  const url = new URL(file, scope);
  return url.origin === scope.origin && url.pathname.startsWith(scope.pathname) ? url : null;
}

/// Keeps the files that are not kept yet, fetched from the server itself. Gives those that the server would not give,
/// or that could not be kept; throws once the network has failed, which stops it.
async function keep(files) {
  const cache = await caches.open(cacheName);
  const failed = [];
  await Promise.all(files.map(async file => {
    const url = ours(file);
    if (!url || await cache.match(url, {ignoreVary: true})) return;
    const answer = await fetch(url, {cache: "no-cache"});
    if (answer.status !== 200) return failed.push(file);
    await cache.put(url, answer).catch(() => failed.push(file));
  }));
  return failed;
}

// What an offline game needs, beyond what the page has fetched: every game's drawings, and the spoken calls of the
// voice folders named, in the page's list beside its copy of the asset root.
const neededList = new URL("velmora/offline.json", scope);

/// The needed files that are not kept yet; null if the server now serves another version, whose own worker keeps
/// them once it takes over.
async function unkept(voiceFolders) {
  const served = await fetch("service-worker.js", {cache: "no-cache"});
  if (!served.ok || !(await served.text()).includes(`"${version}"`)) return null;
  const cache = await caches.open(cacheName);
  let list = await cache.match(neededList);
  if (!list) {
    list = await fetch(neededList, {cache: "no-cache"});
    if (!list.ok) throw new Error(`${neededList}: ${list.status}`);
    await cache.put(neededList, list.clone());
  }
  const {drawings, voices} = await list.json();
  const needed = [...drawings];
  for (const folder of voiceFolders) needed.push(...(voices[folder] ?? []).map(name => folder + name));
  const kept = new Set((await cache.keys()).map(request => request.url));
  return needed.map(file => new URL(file, neededList).href).filter(url => !kept.has(url));
}

// The page asks. It names what it fetched before this worker served it, on the first visit (`keep`, with no answer
// wanted), and what to keep for offline play, a few files at a time in its idle time (`unkept`, then `keep`). A page
// of another version is not served.
self.addEventListener("message", event => {
  const {keep: files, unkept: voiceFolders, version: pageVersion} = event.data ?? {};
  const [reply] = event.ports;
  // A failure to fetch at all is the network's.
  const respond = work => event.waitUntil(work.then(
    result => reply?.postMessage(result),
    error => reply?.postMessage({offline: true, error: String(error)})));
  if (pageVersion !== version) return reply?.postMessage({stale: true});
  if (Array.isArray(files)) respond(keep(files).then(failed => ({failed})));
  else if (Array.isArray(voiceFolders)) respond(unkept(voiceFolders).then(files => (files ? {unkept: files} : {stale: true})));
});
