// The page's life beyond one visit, in headless Chromium: node page_life.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER.
// Once visited it starts and plays without the network, every game, as it keeps what they need while the network
// allows; leaving it in the middle of a deal, for another address or
// back, ends the session at once for the others at the table, and a page brought back from the browser's cache starts
// anew; and a chat line in a script that the page's own typefaces lack is drawn. Exits 0 only if every case passed.
// Points are in stage units, the page's pixels at 1280 x 800 (browser.mjs).

import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import {caseList, changedAndAtRest, gameServers, kQuiet, runCases, seatAnnAndBob, until} from "./browser.mjs";
import {pointOf} from "./plays.mjs";

const [page, shots, gameServer] = process.argv.slice(2);
if (!page || !shots || !gameServer) throw new Error("usage: node page_life.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER");

const {cases, test} = caseList();
const {servers, startServer} = gameServers(gameServer, page);

// The user's bidding window, or the play, when the computers' calls left him no bid: all trumps where nobody may double.
const biddingOrPlay = /ДОБАВЯНЕ НА ПРОЗОРЕЦ NaddavaneBelotWindow|ИГРА: contract/;

test("once visited, the page starts a game against the computer with the network off", async browsers => {
  const server = await startServer();
  try {
    const browser = await browsers.start();
    const address = `${server.address}?pcgame=Belote,4`;
    // The pictures that the page asks for before its service worker serves it arrive only once the worker has taken
    // over, as they may on a slow network: the worker must keep those too.
    const held = new Map();
    let takenOver = false;
    browser.client.Fetch.requestPaused(({requestId, request}) => {
      if (takenOver) browser.client.Fetch.continueRequest({requestId}).catch(() => {});
      else held.set(requestId, request.url);
    });
    await browser.call("Fetch.enable", {patterns: [{urlPattern: "*/velmora/files/*", requestStage: "Request"}]});
    assert.ok((await browser.open(address)).started);
    await browser.trace(/GameLoadComplete/);
    await browser.until("the service worker to keep the program", () => browser.servedOffline());
    takenOver = true;
    // The page may have given up one of them meanwhile.
    for (const requestId of held.keys()) await browser.call("Fetch.continueRequest", {requestId}).catch(() => {});
    await browser.call("Fetch.disable");
    assert.ok(held.size > 0, "no picture was asked for before the service worker took over");
    console.log(`     ${held.size} pictures came after the service worker took over`);
    const after = "the service worker to keep the pictures that arrived after it took over";
    await browser.until(after, () => browser.evaluate(`(async () => {
      const cache = await caches.open((await caches.keys()).find(name => name.startsWith("velmora-")));
      const kept = new Set((await cache.keys()).map(request => request.url));
      return ${JSON.stringify([...held.values()])}.every(url => kept.has(url));
    })()`));
    // The press makes the page the user's; the bidding shows what the table fetched to play.
    await browser.click(990, 560);
    await browser.trace(biddingOrPlay);
    // The people of the seat figures follow in the page's idle time: whoever sits there at the next start.
    await browser.until("the service worker to keep every figure", () => browser.evaluate(`(async () => {
      const cache = await caches.open((await caches.keys()).find(name => name.startsWith("velmora-")));
      const figure = url => ["/files/skins/1/", "/files/skins/2/"].some(folder => url.includes(folder));
      return (await cache.keys()).filter(request => figure(request.url)).length >= 70;
    })()`));
    // So do the rest of the game's pictures, among them the cards that the next deal may give.
    await browser.until("the service worker to keep every card", () => browser.evaluate(`(async () => {
      const cache = await caches.open((await caches.keys()).find(name => name.startsWith("velmora-")));
      return (await cache.keys()).filter(request => request.url.includes("/files/cards/CARDS_1/")).length >= 32;
    })()`));
    await browser.fetched();

    browser.answerDialogs(true);
    await browser.setOffline(true);
    server.stop();
    // A game is in play: the browser asks before the page goes.
    const state = await browser.open(address);
    assert.deepEqual(browser.dialogs, ["beforeunload"]);
    assert.ok(state.started, JSON.stringify(state));
    await browser.trace(/GameLoadComplete/);
    await browser.click(990, 560);
    await browser.trace(biddingOrPlay);
    // What the table fetched to play has come, or failed and been told of by the time that the page has drawn a frame
    // and run its timers after it.
    await browser.fetched();
    await browser.pastFrame();
    await browser.screenshot(path.join(shots, "offline-belote.png"));
    assert.ok(browser.lines.every(line => !/could not be fetched|ГРЕШКА/.test(line)),
              browser.lines.filter(line => /could not be fetched|ГРЕШКА/.test(line)).join("\n"));

    // Leaving the game for the game menu asks again; leaving the game menu, with no game in play, asks nothing.
    for (const asked of [2, 2]) {
      assert.ok((await browser.open(`${server.address}?window=games`)).started);
      assert.equal(browser.dialogs.length, asked, browser.dialogs.join());
    }
  } finally {
    server.stop();
  }
});

// The games of the game menu, in its order.
const kMenuGames = ["Belote", "Schnapsen (66)", "Bridge", "Sergeant Major (3-5-8)", "Ludo", "OKEY"];
// Where they stand in the game menu, and Local Game in a game's start window, in the window's units.
const kMenuButton = index => [110, 42 + 30 * index];
const kLocalGame = 45;
// The page below the title bar, whose marquee moves: the table, the figures around it and the room.
const kBelowTitle = {x: 0, y: 24, width: 1280, height: 776};

// Chance in the page from one seed, so that two browsers deal the same cards and seat the same figures.
const kSameChance = `(() => {
  let state = 20261230;
  Crypto.prototype.getRandomValues = function(array) {
    const bytes = new Uint8Array(array.buffer, array.byteOffset, array.byteLength);
    for (let index = 0; index < bytes.length; ++index) {
      state = (Math.imul(state, 1103515245) + 12345) >>> 0;
      bytes[index] = state >>> 24;
    }
    return array;
  };
})();`;

/// The rounds of three seconds of the page's clock that a table may take to wait for the user: a table that never does
/// is given up, however busy the machine.
const kRestRounds = 60;

/// Opens the game menu, starts each game from it against the computer, and gives what each table shows once it waits
/// for the user: nothing on it has changed over three seconds of the page's clock, in which the page has run every
/// timer that fell due, the computers' moves among them, and drawn what they did. A busy machine stretches those
/// seconds, and cuts none of them short.
async function tablesOfEveryGame(browser, address) {
  const tables = [];
  for (const [index, game] of kMenuGames.entries()) {
    assert.ok((await browser.open(`${address}?window=games`)).started, game);
    await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
    await browser.press(...await pointOf(browser, {window: "newGameWin", at: kMenuButton(index)}));
    const opened = await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ (?!newGameWin)/);
    const start = (await browser.stage()).parts.at(-1);
    assert.ok(opened.includes(start.name), `${game}: ${opened}`);
    await browser.press(...await pointOf(browser, {window: start.name, at: [start.width / 2, kLocalGame]}));
    await browser.trace(/GameLoadComplete/);
    const drawn = async () => {
      await browser.framesDrawn();
      return (await browser.client.Page.captureScreenshot({format: "png", clip: {...kBelowTitle, scale: 1}})).data;
    };
    let table = await drawn();
    for (let round = 0;; ++round) {
      assert.ok(round < kRestRounds, `${game}'s table still changes after ${round * 3} s of the page's clock`);
      await browser.evaluate("new Promise(resolve => setTimeout(resolve, 3000))");
      const now = await drawn();
      if (now === table) break;
      table = now;
    }
    tables.push({game, table, lines: browser.lines});
  }
  return tables;
}

test("once visited at a Belote table, every game plays offline, its pictures and its calls all kept", async browsers => {
  const server = await startServer();
  try {
    // What each table shows online, in a browser that has never been offline, from the same chance.
    const online = await browsers.start();
    await online.client.Page.addScriptToEvaluateOnNewDocument({source: kSameChance});
    online.answerDialogs(true);
    const expected = await tablesOfEveryGame(online, server.address);
    await online.stop();

    const browser = await browsers.start();
    await browser.client.Page.addScriptToEvaluateOnNewDocument({source: kSameChance});
    browser.answerDialogs(true);
    assert.ok((await browser.open(`${server.address}?pcgame=Belote,4`)).started);
    await browser.trace(/GameLoadComplete/);
    // The page keeps the rest in its idle time, while the table waits for the first bid.
    await browser.trace(/Kept for offline play: \d+ more files$/);
    // Every game's drawings and the calls of the page's language; not those of a language that nobody chose. The page
    // said nothing of it.
    const kept = await browser.evaluate(`(async () => {
      const cache = await caches.open((await caches.keys()).find(name => name.startsWith("velmora-")));
      const urls = new Set((await cache.keys()).map(request => request.url));
      const {drawings, voices} = await (await fetch("velmora/offline.json")).json();
      const calls = folder => voices[folder].map(name => folder + name);
      const kept = files => files.filter(file => urls.has(new URL("velmora/" + file, location.href).href)).length;
      return {drawings: [kept(drawings), drawings.length], english: [kept(calls("Sound/English/")), calls("Sound/English/").length],
              german: kept(calls("Sound/German/")), told: !document.getElementById("notice").hidden};
    })()`);
    assert.ok(kept.drawings[1] > 300 && kept.english[1] > 100, JSON.stringify(kept));
    assert.deepEqual(kept, {drawings: [kept.drawings[1], kept.drawings[1]], english: [kept.english[1], kept.english[1]],
                            german: 0, told: false});

    await browser.setOffline(true);
    server.stop();
    // Each fetch that failed, but those that the page gave up as it went to the next game.
    const asked = new Map(), failed = [];
    browser.client.Network.requestWillBeSent(({requestId, request}) => asked.set(requestId, request.url));
    browser.client.Network.loadingFailed(({requestId, errorText, canceled}) => {
      if (!canceled) failed.push(`${asked.get(requestId)}: ${errorText}`);
    });
    const offline = await tablesOfEveryGame(browser, server.address);
    fs.mkdirSync(shots, {recursive: true});
    for (const [index, {game, table}] of offline.entries()) {
      fs.writeFileSync(path.join(shots, `offline-${game.split(" ")[0]}-online.png`),
                       Buffer.from(expected[index].table, "base64"));
      fs.writeFileSync(path.join(shots, `offline-${game.split(" ")[0]}.png`), Buffer.from(table, "base64"));
    }
    assert.deepEqual(failed, []);
    const faults = offline.flatMap(({lines}) => lines).filter(line => /could not be fetched|No sound from|ГРЕШКА/.test(line));
    assert.deepEqual(faults, []);
    for (const [index, {game, table}] of offline.entries()) {
      assert.ok(table === expected[index].table, `${game}'s table is drawn offline otherwise than online`);
    }
  } finally {
    server.stop();
  }
});

test("the page keeps the rest as the network allows, tells only of a file that would not download, and keeps the " +
     "calls of a language chosen later", async browsers => {
  // The page's server has lost one of the calls.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-page-"));
  fs.cpSync(page, folder, {recursive: true});
  const lost = "velmora/Sound/English/1.mp3";
  fs.rmSync(path.join(folder, lost));
  const server = await startServer(folder);
  try {
    const browser = await browsers.start();
    // A table that waits with no window open, so that the menu answers.
    assert.ok((await browser.open(`${server.address}?pcgame=Ludo`)).started);
    const keptCount = () => browser.evaluate(`(async () => {
      const name = (await caches.keys()).find(name => name.startsWith("velmora-"));
      return name ? (await (await caches.open(name)).keys()).length : 0;
    })()`);
    // Once the worker has kept a few, the network goes: the page stops, and says nothing.
    await browser.until("the worker to keep for offline play", async () => await keptCount() > 120);
    await browser.setOffline(true);
    // What was on its way when the network went still comes in; then the page finds the network gone, and stops
    // until it is back. Nothing more is kept meanwhile.
    await browser.until("the page to stop keeping", () => browser.evaluate("!keeping.running"));
    assert.ok(!browser.lines.some(line => /Kept for offline play/.test(line)), browser.lines.join("\n"));
    assert.equal(await browser.evaluate(`document.getElementById("notice").hidden`), true);
    // Back on the network, it goes on to the end, and tells of the one file that the server did not give.
    await browser.setOffline(false);
    await browser.trace(/Kept for offline play: \d+ more files; 1 would not download$/);
    const told = await browser.evaluate(`(() => {
      const notice = document.getElementById("notice");
      return notice.hidden ? null : notice.textContent;
    })()`);
    assert.match(told ?? "", /could not download .*: 1 file would not come/, told);
    await browser.screenshot(path.join(shots, "offline-download-failed.png"));

    // German, chosen in the Language menu: its calls follow.
    const keepings = () => browser.lines.filter(line => /^Kept for offline play/.test(line)).length;
    const runs = keepings();
    // Its item, once the menu has slid into place.
    const item = {x: 261, y: 184, width: 100, height: 10};
    const closed = await browser.capture(item);
    await browser.click(287, 30);
    await changedAndAtRest(browser, item, closed, "the Language menu to open");
    await browser.click(291, 189);
    await browser.until("the German calls to be kept", () => keepings() > runs);
    const german = await browser.evaluate(`(async () => {
      const cache = await caches.open((await caches.keys()).find(name => name.startsWith("velmora-")));
      const urls = new Set((await cache.keys()).map(request => request.url));
      const {voices} = await (await fetch("velmora/offline.json")).json();
      const calls = voices["Sound/German/"].map(name => new URL("velmora/Sound/German/" + name, location.href).href);
      return [calls.filter(url => urls.has(url)).length, calls.length];
    })()`);
    assert.ok(german[1] > 100 && german[0] === german[1], JSON.stringify(german));
  } finally {
    server.stop();
    await server.ended();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

test("a chat line in Japanese is drawn, and a page sent elsewhere mid-deal has left the game for the other at once",
     async browsers => {
  const server = await startServer();
  try {
    const {ann, bob} = await seatAnnAndBob(browsers, server);
    // ann's page has the fallback typeface held on its way, to show what the line looks like without it. Her service
    // worker, which would fetch it for her, stands aside.
    await ann.client.Network.setBypassServiceWorker({bypass: true});
    const held = [];
    ann.client.Fetch.requestPaused(request => held.push(request));
    await ann.client.Fetch.enable({patterns: [{urlPattern: "*/velmora/fonts/*"}]});
    const bobsBar = await bob.chatBar();
    await bob.click(...bobsBar.input);
    await bob.typeText("こんにちは、日本語です");
    await bob.key("Enter", "Enter", 13);
    const fallback = await ann.until("ann's page to ask for the fallback typeface", () => held[0]);
    assert.match(fallback.request.url, /\/velmora\/fonts\/fallback\.ttf$/);
    const annsBar = await ann.chatBar();
    await ann.pastFrame();
    const boxes = await ann.steadyCapture(annsBar.history);
    await ann.client.Fetch.continueRequest({requestId: fallback.requestId});
    await ann.trace(/The fallback typeface for Chinese and Japanese is in/);
    await ann.pastFrame();
    const drawn = await ann.steadyCapture(annsBar.history);
    assert.notEqual(drawn, boxes, "the Japanese line is drawn as before the typeface came");
    assert.deepEqual(held.map(({request}) => new URL(request.url).pathname), ["/velmora/fonts/fallback.ttf"],
                     "the typefaces that a Japanese line has the page fetch");
    await ann.screenshot(path.join(shots, "chat-japanese.png"));

    // The page goes to another address.
    await leavesAtOnce(ann, bob, server, () => ann.client.Page.navigate({url: "about:blank"}));
    await bob.screenshot(path.join(shots, "left-the-game.png"));
  } finally {
    server.stop();
  }
});

test("a page left by Back mid-deal has left the game at once, and the one that the browser kept comes back anew",
     async browsers => {
  const server = await startServer();
  try {
    // ann comes to the page from another site's, as the browser keeps a page only when the next one is of another.
    const {ann, bob} = await seatAnnAndBob(browsers, server, `http://localhost:${server.webPort}/manifest.json`);
    const {Page} = ann.client;
    // How ann's page comes back: from the browser's back-forward cache, or loaded anew, with the browser's reasons;
    // and from which of her trace lines on. A page that the browser kept tells DevTools its old lines again.
    const arrivals = [], notKept = [];
    Page.frameNavigated(({frame, type}) => { if (!frame.parentId) arrivals.push({type, from: ann.lines.length}); });
    Page.backForwardCacheNotUsed(({notRestoredExplanations}) => {
      notKept.push(...notRestoredExplanations.map(({reason}) => reason));
    });
    const {currentIndex, entries} = await Page.getNavigationHistory();
    assert.ok(currentIndex > 0, JSON.stringify(entries));

    // Back, to the page that came before.
    await leavesAtOnce(ann, bob, server, () => Page.navigateToHistoryEntry({entryId: entries[currentIndex - 1].id}));

    // Forward again: the browser shows the page that it kept, which ended its session as it went, and so starts anew.
    // The address no longer holds her password, so the page asks her to log in, and nothing connects meanwhile.
    const forward = {server: server.lines.length};
    await Page.navigateToHistoryEntry({entryId: entries[currentIndex].id});
    const kept = await ann.until(
      () => `ann's page to come back from the browser's cache, not ${arrivals.map(({type}) => type)} (${notKept})`,
      () => arrivals.findIndex(({type}) => type === "BackForwardCacheRestore") + 1);
    const anew = await ann.until("the page that the browser kept to start anew",
                                 () => arrivals.slice(kept).find(({type}) => type === "Navigation"));
    assert.equal(await ann.evaluate("performance.getEntriesByType('navigation')[0].type"), "reload");
    const since = () => ann.lines.slice(anew.from);
    await ann.until("ann's page to offer the login",
                    () => since().some(line => /ДОБАВЯНЕ НА ПРОЗОРЕЦ onlineGameWin/.test(line)));
    assert.ok(!since().some(line => /Connecting to|sendData/.test(line)), since().join("\n"));
    assert.ok(!server.lines.slice(forward.server).some(line => /^\S+ ann@/.test(line)),
              server.lines.slice(forward.server).join("\n"));
    await ann.screenshot(path.join(shots, "back-forward-anew.png"));
  } finally {
    server.stop();
  }
});

/// ann's page is left by `leave`; the browser first asks, since a game is in play. The server hears ann's goodbye at
/// once, not first finding her fallen silent at the table, and bob's table says that she has left: the one box that it
/// opens for it.
async function leavesAtOnce(ann, bob, server, leave) {
  ann.answerDialogs(true);
  const seen = {bob: bob.lines.length, server: server.lines.length};
  const left = Date.now();
  await leave();
  const since = () => server.lines.slice(seen.server);
  await until("the server to hear that ann has left", () => since().some(line => /ann@\S+ left$/.test(line)), kQuiet,
              () => server.lines.length + bob.heard);
  assert.ok(!since().some(line => /ann@\S+ has fallen silent/.test(line)), since().join("\n"));
  await bob.until("bob's table to say that ann has left",
                  () => bob.lines.slice(seen.bob).some(line => /ДОБАВЯНЕ НА ПРОЗОРЕЦ TimerError/.test(line)));
  console.log(`     bob was told ${Date.now() - left} ms after ann's page went`);
  assert.deepEqual(ann.dialogs, ["beforeunload"]);
  await bob.pastFrame();
}

await runCases(cases, {shots, label: "life", servers});
