// The page's figures, each beside a bare Qt Widgets page built by the same Qt for the browser, in one run of headless
// Chromium: node page.mjs PAGE_FOLDER BARE_PAGE_FOLDER GAME_SERVER. Both pages are served by the game server, which
// sends the compressed files, as a site would; the loads are timed over loopback, and again over a phone's network,
// cold and from the service worker's cache, with what a first visit keeps for offline play.

import fs from "node:fs";

import {Browser, sleep, startGameServer} from "../../tests/web/browser.mjs";

const [page, barePage, gameServer] = process.argv.slice(2);
if (!page || !barePage || !gameServer) throw new Error("usage: node page.mjs PAGE_FOLDER BARE_PAGE_FOLDER GAME_SERVER");

const LOADS = 7;
const PHONE_LOADS = 3;
// A phone's network, as DevTools slows the page's own: 10 Mbit/s each way, 40 ms there and back.
const kPhoneNetwork = {offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8};
const SECONDS_OF_DEALING = 6;
const SECONDS_TO_BID = 10;

// What the page draws, seen from inside it: when Qt first draws on the canvas in the document (WebGL, or a 2D canvas),
// and when the cover that hides the program until its first window goes.
const instruments = `
  window.figures = {draws: [], coverGone: null};
  for (const context of [window.WebGLRenderingContext, window.WebGL2RenderingContext, window.CanvasRenderingContext2D]) {
    for (const name of ["drawArrays", "drawElements", "putImageData", "drawImage"]) {
      const draw = context?.prototype[name];
      if (!draw) continue;
      context.prototype[name] = function(...args) {
        if (this.canvas.isConnected && figures.draws.length < 1000) figures.draws.push(performance.now());
        return draw.apply(this, args);
      };
    }
  }
  new MutationObserver(() => {
    const cover = document.getElementById("cover");
    if (cover?.hidden && figures.coverGone === null) figures.coverGone = performance.now();
  }).observe(document, {subtree: true, childList: true, attributes: true, attributeFilter: ["hidden"]});
`;

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, share) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
};

async function until(what, test, timeout = 90000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await test();
    if (value !== null && value !== undefined && value !== false) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await sleep(20);
  }
}

/// Every request of the document now loading: when it was sent (milliseconds since the epoch), and its bytes on the
/// wire: so far, and once it has finished.
function watchRequests(client) {
  const requests = new Map();
  // The page's blob: and data: addresses are no fetches.
  client.Network.requestWillBeSent(({requestId, wallTime, request}) => {
    if (/^https?:/.test(request.url) && !requests.has(requestId)) {
      requests.set(requestId, {sent: wallTime * 1000, received: 0, bytes: null});
    }
  });
  client.Network.loadingFinished(({requestId, encodedDataLength}) => {
    const request = requests.get(requestId);
    if (request) request.bytes = encodedDataLength;
  });
  client.Network.dataReceived(({requestId, encodedDataLength}) => {
    const request = requests.get(requestId);
    if (request) request.received += encodedDataLength;
  });
  client.Network.loadingFailed(({requestId}) => {
    const request = requests.get(requestId);
    if (request) request.bytes = 0;
  });
  return requests;
}

/// Opens `address`, and returns the milliseconds from the start of navigation to the first frame that shows the
/// program, when that was (milliseconds since the epoch), and the compressed bytes of every request sent before it.
async function load(browser, requests, address, {covered}) {
  requests.clear();
  await browser.client.Page.navigate({url: address});
  const frame = await until("the first frame", () => browser.evaluate(`(() => {
    if (typeof figures === "undefined") return null;
    // Behind the cover the program may already draw; the user sees it only once the cover goes.
    const from = ${covered} ? figures.coverGone : 0;
    if (from === null) return null;
    const first = figures.draws.find(time => time >= from);
    return first === undefined ? null : {milliseconds: first, origin: performance.timeOrigin};
  })()`));
  const firstFrame = frame.origin + frame.milliseconds;
  const before = [...requests.values()].filter(request => request.sent <= firstFrame);
  // A drawing that the page no longer waits for may never be said to finish: what came of it counts.
  await until("the requests before the first frame", () => before.every(request => request.bytes !== null), 5000)
    .catch(() => {});
  const bytes = before.reduce((sum, request) => sum + (request.bytes ?? request.received), 0);
  return {milliseconds: frame.milliseconds, firstFrame, bytes};
}

/// The resident memory of the busiest renderer process of this browser, which is the page's.
function rendererMegabytes(browser) {
  const read = (pid, file) => {
    try {
      return fs.readFileSync(`/proc/${pid}/${file}`, "utf8");
    } catch {
      return "";
    }
  };
  const parent = pid => Number(read(pid, "stat").replace(/^.*\) /s, "").split(" ")[1]);
  const ours = pid => {
    for (let up = pid; up > 1; up = parent(up)) {
      if (up === browser.chromium.pid) return true;
    }
    return false;
  };
  const renderers = fs.readdirSync("/proc").filter(name => /^\d+$/.test(name)).map(Number)
    .filter(pid => read(pid, "cmdline").includes("--type=renderer") && ours(pid));
  return Math.max(...renderers.map(pid => Number(read(pid, "status").match(/VmRSS:\s+(\d+)/)?.[1] ?? 0) / 1024));
}

/// The time between frames, as the page's requestAnimationFrame sees them, for `seconds`.
async function frameTimes(browser, seconds) {
  return browser.evaluate(`new Promise(resolve => {
    const times = [];
    const step = time => {
      times.push(time);
      if (time - times[0] < ${seconds * 1000}) requestAnimationFrame(step);
      else resolve(times.slice(1).map((time, index) => time - times[index]));
    };
    requestAnimationFrame(step);
  })`);
}

/// A browser of its own, with nothing cached, that shows what the page draws and keeps the program's traces off. The
/// page's service worker serves it only if `worker` says so: otherwise every load is a first visit. With `network`, the
/// page's fetches go as over that network.
async function freshBrowser({worker = false, network = null} = {}) {
  const browser = await Browser.start({width: 1280, height: 800});
  await browser.client.Network.setCacheDisabled({cacheDisabled: true});
  await browser.client.Network.setBypassServiceWorker({bypass: !worker});
  if (network) await browser.client.Network.emulateNetworkConditions(network);
  await browser.client.Page.addScriptToEvaluateOnNewDocument({source: instruments});
  await browser.client.Page.addScriptToEvaluateOnNewDocument({source: "window.velmoraEnvironment = {};"});
  return {browser, requests: watchRequests(browser.client)};
}

/// The resident memory of a page's process, in a browser that has shown only that page, `seconds` after its first
/// frame.
async function memoryOf(address, {covered, seconds}) {
  const {browser, requests} = await freshBrowser();
  try {
    await load(browser, requests, address, {covered});
    await sleep(seconds * 1000);
    return rendererMegabytes(browser);
  } finally {
    await browser.stop().catch(() => {});
  }
}

/// Loads to the first frame with the page's service worker installed, each served from its cache alone.
async function warmLoads(address, {network = null} = {}) {
  const {browser, requests} = await freshBrowser({worker: true, network});
  try {
    await load(browser, requests, address, {covered: true});
    const served = () => browser.evaluate(`navigator.serviceWorker?.controller ? true : null`);
    await until("the service worker", served, 30000);
    const loads = [];
    for (let round = 0; round < LOADS; ++round) loads.push(await load(browser, requests, address, {covered: true}));
    return {milliseconds: median(loads.map(each => each.milliseconds)), bytes: median(loads.map(each => each.bytes))};
  } finally {
    await browser.stop().catch(() => {});
  }
}

/// What a first visit at an offline Belote table keeps for offline play, on a phone's network: the bytes of each kind
/// as the cache holds them, and how long after the first frame the page said that it had all.
async function keptByFirstVisit(address) {
  const {browser, requests} = await freshBrowser({worker: true, network: kPhoneNetwork});
  try {
    const loading = load(browser, requests, address, {covered: true});
    // The page's conditions are not its worker's: the worker's follow as soon as it is there.
    await until("the service worker", () => browser.evaluate(
      "navigator.serviceWorker.getRegistration().then(registration => Boolean(registration?.active))"), 60000);
    await browser.setNetwork(kPhoneNetwork);
    const {firstFrame} = await loading;
    await until("the page to keep all for offline play",
                () => browser.lines.some(line => /^Kept for offline play/.test(line)), 300000);
    const keptAfter = Date.now() - firstFrame;
    const kinds = await browser.evaluate(`(async () => {
      const cache = await caches.open((await caches.keys()).find(name => name.startsWith("velmora-")));
      const kinds = {};
      for (const request of await cache.keys()) {
        const file = new URL(request.url).pathname;
        const program = ["velmora.js", "velmora.wasm", "velmora.data"].some(name => file.endsWith("/" + name));
        const kind = program ? "program" : file.endsWith(".svg") ? "drawings" :
                     file.includes("/velmora/Sound/") ? "calls" : "rest";
        kinds[kind] ??= {files: 0, bytes: 0};
        kinds[kind].files += 1;
        kinds[kind].bytes += (await (await cache.match(request)).arrayBuffer()).byteLength;
      }
      return kinds;
    })()`);
    return {kinds, keptAfter};
  } finally {
    await browser.stop().catch(() => {});
  }
}

/// What an offline Belote table fetches after its first frame until the user's first bid, which he makes as a person
/// would, some seconds after he is asked: files and compressed bytes. A first visit, in a browser of its own.
async function fetchedToFirstBid(address) {
  const browser = await Browser.start({width: 1280, height: 800});
  try {
    await browser.client.Network.setCacheDisabled({cacheDisabled: true});
    await browser.client.Network.setBypassServiceWorker({bypass: true});
    await browser.client.Page.addScriptToEvaluateOnNewDocument({source: instruments});
    const requests = watchRequests(browser.client);
    const {firstFrame} = await load(browser, requests, address, {covered: true});
    await until("the bidding", async () => (await browser.stage())?.parts.some(part => part.name ===
                                                                                       "NaddavaneBelotWindow"));
    await sleep(SECONDS_TO_BID * 1000);
    const after = [...requests.values()].filter(request => request.sent > firstFrame);
    return {files: after.length, bytes: after.reduce((sum, request) => sum + (request.bytes ?? request.received), 0)};
  } finally {
    await browser.stop().catch(() => {});
  }
}

const servers = [await startGameServer(gameServer, page), await startGameServer(gameServer, barePage)];
const [ours, bare] = servers.map(server => server.address);
const belote = `${ours}?pcgame=Belote,4`;
const {browser, requests} = await freshBrowser();
try {
  // Taken in turn, so that whatever else the machine does falls on both alike.
  const loads = {ours: [], bare: []};
  for (let round = 0; round < LOADS; ++round) {
    loads.ours.push(await load(browser, requests, `${ours}?window=games`, {covered: true}));
    loads.bare.push(await load(browser, requests, bare, {covered: false}));
  }
  const [time, bareTime] = [loads.ours, loads.bare].map(list => median(list.map(load => load.milliseconds)));
  const [bytes, bareBytes] = [loads.ours, loads.bare].map(list => median(list.map(load => load.bytes)));
  const megabytes = count => (count / 1e6).toFixed(2);
  console.log(`page load to first frame, a first visit: ${time.toFixed(0)} ms, ${(time / bareTime).toFixed(2)} times a bare Qt ` +
              `page's (${bareTime.toFixed(0)} ms)`);
  console.log(`bytes fetched before the first frame, compressed: ${megabytes(bytes)} MB, ` +
              `${(bytes / bareBytes).toFixed(2)} times a bare Qt page's (${megabytes(bareBytes)} MB)`);
  const warm = await warmLoads(`${ours}?window=games`);
  console.log(`page load to first frame from the service worker's cache: ${warm.milliseconds.toFixed(0)} ms, ` +
              `${(warm.milliseconds / bareTime).toFixed(2)} times a bare Qt page's first visit; ` +
              `${megabytes(warm.bytes)} MB from the network`);

  // The same on a phone's network, where the cache shows its worth.
  const phone = {ours: [], bare: []};
  const slowed = await freshBrowser({network: kPhoneNetwork});
  try {
    for (let round = 0; round < PHONE_LOADS; ++round) {
      phone.ours.push(await load(slowed.browser, slowed.requests, `${ours}?window=games`, {covered: true}));
      phone.bare.push(await load(slowed.browser, slowed.requests, bare, {covered: false}));
    }
  } finally {
    await slowed.browser.stop().catch(() => {});
  }
  const [phoneCold, phoneBare] = [phone.ours, phone.bare].map(list => median(list.map(load => load.milliseconds)));
  const phoneWarm = await warmLoads(`${ours}?window=games`, {network: kPhoneNetwork});
  console.log(`on a phone's network (10 Mbit/s, 40 ms round trip), page load to first frame, a first visit: ` +
              `${phoneCold.toFixed(0)} ms, ${(phoneCold / phoneBare).toFixed(2)} times a bare Qt page's ` +
              `(${phoneBare.toFixed(0)} ms); from the service worker's cache: ${phoneWarm.milliseconds.toFixed(0)} ms, ` +
              `${(phoneWarm.milliseconds / phoneCold).toFixed(2)} of the first visit's`);
  const {kinds, keptAfter} = await keptByFirstVisit(belote);
  const all = Object.values(kinds).reduce((sum, kind) => ({files: sum.files + kind.files, bytes: sum.bytes + kind.bytes}),
                                          {files: 0, bytes: 0});
  const kind = name => `${megabytes(kinds[name]?.bytes ?? 0)} MB in ${kinds[name]?.files ?? 0} files`;
  console.log(`kept for offline play by a first visit at a Belote table: ${megabytes(all.bytes)} MB in ${all.files} ` +
              `files (the program ${megabytes(kinds.program?.bytes ?? 0)} MB; drawings ${kind("drawings")}; spoken ` +
              `calls ${kind("calls")}; the rest ${kind("rest")}), all of it ${(keptAfter / 1000).toFixed(1)} s after ` +
              `the first frame on a phone's network`);
  const toBid = await fetchedToFirstBid(belote);
  console.log(`fetched by an offline Belote table after its first frame, by the user's first bid ` +
              `${SECONDS_TO_BID} s after he is asked: ` +
              `${toBid.files} files, ${megabytes(toBid.bytes)} MB`);

  // A Belote deal against the computer: the table shows, and the cards fly out.
  await load(browser, requests, belote, {covered: true});
  await sleep(1000);
  const frames = await frameTimes(browser, SECONDS_OF_DEALING);
  await load(browser, requests, bare, {covered: false});
  const bareFrames = await frameTimes(browser, 2);
  console.log(`frame while dealing in the page, 1280 x 800, 99th percentile: ${percentile(frames, 0.99).toFixed(1)} ms ` +
              `(median ${median(frames).toFixed(1)}; a bare Qt page's: ${percentile(bareFrames, 0.99).toFixed(1)} ms)`);
} finally {
  // Chromium may still be writing its profile as it ends; what is left is in the temporary folder.
  await browser.stop().catch(() => {});
}
try {
  const table = await memoryOf(belote, {covered: true, seconds: SECONDS_OF_DEALING});
  const barePageMemory = await memoryOf(bare, {covered: false, seconds: 2});
  console.log(`memory of the page's process at a table: ${table.toFixed(0)} MB (a bare Qt page's: ` +
              `${barePageMemory.toFixed(0)} MB)`);
} finally {
  for (const server of servers) server.stop();
}
