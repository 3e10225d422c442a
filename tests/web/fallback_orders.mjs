// The page's fallback typefaces in every order, at a Schnapsen table of two pages through the real game server:
// node fallback_orders.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER. ann writes a chat line in one script, then one in
// another; each page fetches the typeface of each script as a text first needs it, and no other, and a line in Latin
// letters has the page fetch nothing, not even the list of typefaces. Each typeface is held
// on its way, to see the text drawn without it; once it is in, the field that shows the text, the chat history of the
// page that wrote it and of the page that received it, and the bubble over the writer's seat in the receiving page,
// are drawn again otherwise than before, whichever typeface had come before. A typeface that could not be fetched is
// asked for again by the next line that needs it, and by the page itself, with no other line: after a pause, and once
// the browser is online again. Exits 0 only if every case passed.
// Points are in stage units, the page's pixels at 1280 x 800 (browser.mjs).

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

import {blinkLooks, caseList, gameServers, runCases, seatAnnAndBob} from "./browser.mjs";
import {samples} from "./writing_systems.mjs";

const [page, shots, gameServer] = process.argv.slice(2);
if (!page || !shots || !gameServer) {
  throw new Error("usage: node fallback_orders.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER");
}

const {cases, test} = caseList();
const {servers, startServer} = gameServers(gameServer, page);

const sample = script => samples.find(row => row.script === script).text;
/// The page's typefaces beyond its own, with what the trace names each by.
const listed = JSON.parse(fs.readFileSync(path.join(page, "velmora", "typefaces.json"), "utf8"));
const typeface = traced => ({traced, file: listed.find(entry => entry.scripts === traced).file});
/// Each script's text and the typeface that the page fetches for it.
const kScripts = {
  // The ideographs of the extension blocks are beyond the fallback's cut.
  Han: {text: sample("Han").split(" ").slice(0, 2).join(" "), ...typeface("Chinese and Japanese")},
  Kana: {text: `${sample("Hiragana")} ${sample("Katakana")}`, ...typeface("Chinese and Japanese")},
  Hangul: {text: sample("Hangul"), ...typeface("Korean")},
  Emoji: {text: `${sample("Emoji")} ${sample("Emoji with skin tones")}`, ...typeface("emoji")},
};
// Scripts that the system's typefaces draw and that the page's own does not, each from a typeface of its own.
for (const script of ["Devanagari", "Thai", "Ethiopic", "Khmer", "Tibetan", "Bengali", "Tamil", "Sinhala", "Myanmar"]) {
  kScripts[script] = {text: sample(script), ...typeface(script)};
}

/// Holds every typeface that `browser` asks for until `release` lets it through, or `fail` answers it with a server's
/// error; `asked` lists them in turn as they are held, `begun` as the page begins to fetch them, and `listed` counts
/// the fetches of their list. Its service worker, which would fetch them for it, stands aside.
async function holdTypefaces(browser) {
  const held = new Map(), asked = [], begun = [];
  let listed = 0;
  browser.client.Network.requestWillBeSent(({request}) => {
    if (request.url.endsWith("/velmora/typefaces.json")) ++listed;
    if (request.url.includes("/velmora/fonts/")) begun.push(path.basename(new URL(request.url).pathname));
  });
  browser.client.Fetch.requestPaused(({requestId, request}) => {
    const file = path.basename(new URL(request.url).pathname);
    asked.push(file);
    held.set(file, requestId);
  });
  await browser.client.Network.setBypassServiceWorker({bypass: true});
  await browser.client.Fetch.enable({patterns: [{urlPattern: "*/velmora/fonts/*"}]});
  const answer = (method, how = {}) => async file => {
    await browser.client.Fetch[method]({requestId: held.get(file), ...how});
    held.delete(file);
  };
  return {
    asked,
    begun,
    listed: () => listed,
    requested: file => browser.until(`the page to ask for ${file}`, () => held.has(file)),
    release: answer("continueRequest"),
    fail: answer("fulfillRequest", {responseCode: 503}),
  };
}

/// What a part of the page shows once the page has drawn what it was given: a field, whose cursor blinks, as its looks
/// with the cursor on and off; any other place once it has come to rest.
async function looks(browser, [clip, blinks]) {
  if (!blinks) return [await browser.steadyCapture(clip)];
  return blinkLooks(browser, () => browser.capture(clip), "ann's field");
}

/// What each of the places (from `places`) shows, once each page has drawn what it was given: each page's places in
/// turn, and the pages side by side. Two captures of one page at once may take each other's part of it.
async function looksOf(places) {
  const seen = {};
  const pages = [...new Set(places.map(([, [browser]]) => browser))];
  await Promise.all(pages.map(async page => {
    await page.pastFrame();
    for (const [place, [browser, ...clip]] of places) if (browser === page) seen[place] = await looks(browser, clip);
  }));
  return seen;
}

/// The cards played at the table so far, as bob's page traces them: a card on its way crosses the bubble's place, and
/// so a check that a place changed holds only if none was played between its captures. The table is paused
/// (`seatAnnAndBob`), so that none is.
const cardsPlayed = bob => bob.lines.filter(line => /Santase: \S+ plays /.test(line)).length;

/// What the places show before a typeface comes, with the cards played so far, for `drawnAnew`.
async function beforeTypeface(bob, places) {
  return {played: cardsPlayed(bob), before: await looksOf(places)};
}

/// Once the typeface has come: every place shows `what` otherwise than before it, and no card crossed them meanwhile.
async function drawnAnew(bob, places, {played, before}, what) {
  for (const [place, after] of Object.entries(await looksOf(places))) {
    assert.ok(after.every(capture => !before[place].includes(capture)),
              `${place} shows ${what} as it did before its typeface came`);
  }
  assert.equal(cardsPlayed(bob), played, `a card was played as ${what} was drawn`);
}

/// The places that show ann's line: her field, whose cursor blinks, and her history, and bob's history and the bubble
/// over her seat on his table, which she has at its head.
async function places(ann, bob) {
  const [annsBar, bobsBar, {table}] = [await ann.chatBar(), await bob.chatBar(), await bob.stage()];
  return {
    "ann's field": [ann, annsBar.field, "blinks"],
    "ann's history": [ann, annsBar.history],
    "bob's history": [bob, bobsBar.history],
    "the bubble on bob's table": [bob, {x: table.x + 320, y: table.y + 60, width: 280, height: 54}],
  };
}

for (const order of [["Han", "Hangul"], ["Hangul", "Han"], ["Hangul", "Kana"], ["Devanagari", "Emoji"],
                     ["Emoji", "Devanagari"], ["Hangul", "Thai"],
                     ["Ethiopic", "Khmer", "Tibetan", "Bengali"], ["Tamil", "Sinhala", "Myanmar", "Hangul"]]) {
  test(`${order.join(" then ")}: each typeface draws what needs it once it is in`, async browsers => {
    const server = await startServer();
    try {
      const {ann, bob} = await seatAnnAndBob(browsers, server);
      const typefaces = {ann: await holdTypefaces(ann), bob: await holdTypefaces(bob)};
      const shown = await places(ann, bob);
      const bobHeard = bob.hearServer();
      const bobsHistory = await bob.steadyCapture(shown["bob's history"][1]);
      await ann.click(...(await ann.chatBar()).input);
      // A line in Latin letters, and punctuation that DejaVu Sans draws, has neither page fetch a thing: not by the
      // time that each has drawn it, and then drawn a frame and run its timers.
      const latin = "Hello, table: 66 and 20 — “well played”!";
      await ann.typeText(latin);
      await ann.key("Enter", "Enter", 13);
      await ann.trace(new RegExp(`sendData: Kann : ${latin}$`));
      await bob.until("bob's page to hear ann's line", () => bobHeard().includes(`S|ann : ${latin}|`));
      await bob.until("bob's history to show ann's line",
                      async () => await bob.capture(shown["bob's history"][1]) !== bobsHistory);
      await Promise.all([ann.pastFrame(), bob.pastFrame()]);
      for (const name of ["ann", "bob"]) {
        assert.deepEqual([typefaces[name].begun, typefaces[name].listed()], [[], 0],
                         `what ${name}'s page fetched for Latin`);
      }
      for (const script of order) {
        const {text, file, traced} = kScripts[script];
        // ann types the line and sends it, and types it again; bob receives it. All shows it without its typeface.
        await ann.typeText(text);
        await typefaces.ann.requested(file);
        await ann.key("Enter", "Enter", 13);
        await ann.trace(new RegExp(`sendData: Kann : ${text}$`));
        await typefaces.bob.requested(file);
        await ann.typeText(text);
        const before = await beforeTypeface(bob, Object.entries(shown));

        for (const [name, browser] of Object.entries({ann, bob})) {
          const seen = browser.lines.length;
          await typefaces[name].release(file);
          await browser.until(`${name}'s page to take in the typeface for ${traced}`, () => browser.lines.slice(seen)
            .some(line => line.includes(`The fallback typeface for ${traced} is in`)));
        }
        await drawnAnew(bob, Object.entries(shown), before, `${script} (${text}), after ${order[0]},`);
        const label = `fallback-${order.join("-").toLowerCase()}-${script.toLowerCase()}`;
        await ann.screenshot(path.join(shots, `${label}-ann.png`));
        await bob.screenshot(path.join(shots, `${label}-bob.png`));
        for (let letter = 0; letter < text.length; ++letter) await ann.key("Backspace", "Backspace", 8);
      }
      const files = [...new Set(order.map(script => kScripts[script].file))];
      assert.deepEqual(typefaces.ann.asked, files, "the typefaces that ann's page fetched");
      assert.deepEqual(typefaces.bob.asked, files, "the typefaces that bob's page fetched");
    } finally {
      server.stop();
    }
  });
}

// A typeface whose fetch failed is asked for again by the next line that needs it: bob's page fails to fetch the Korean
// one for ann's first line, which stays as boxes, and asks for it again for her second, which draws both once it is in.
test("a typeface that could not be fetched is asked for again by the next line that needs it", async browsers => {
  const server = await startServer();
  try {
    const {ann, bob} = await seatAnnAndBob(browsers, server);
    const typefaces = await holdTypefaces(bob);
    const {text, file, traced} = kScripts.Hangul;
    const shown = Object.entries(await places(ann, bob)).filter(([, [browser]]) => browser === bob);
    await ann.click(...(await ann.chatBar()).input);
    await ann.typeText(text);
    await ann.key("Enter", "Enter", 13);
    await typefaces.requested(file);
    await typefaces.fail(file);
    await bob.trace(new RegExp(`the fallback typeface \\S*${file} could not be fetched`));

    await ann.typeText(text);
    await ann.key("Enter", "Enter", 13);
    await typefaces.requested(file);
    const before = await beforeTypeface(bob, shown);
    const seen = bob.lines.length;
    await typefaces.release(file);
    await bob.until(`bob's page to take in the typeface for ${traced}`, () => bob.lines.slice(seen)
      .some(line => line.includes(`The fallback typeface for ${traced} is in`)));
    await drawnAnew(bob, shown, before, text);
    await bob.screenshot(path.join(shots, "fallback-again-bob.png"));
    assert.deepEqual(typefaces.asked, [file, file], "the typefaces that bob's page fetched");
  } finally {
    server.stop();
  }
});

// A line cut for the boxes that stand in for its ideographs is cut again once their typeface comes: bob's history
// shows ann's long Han line in two rows, the second ending short of the edge, rather than one row that runs past it.
test("a long Han line received before its typeface is cut again once it is in", async browsers => {
  const server = await startServer();
  try {
    const {ann, bob} = await seatAnnAndBob(browsers, server);
    const typefaces = {ann: await holdTypefaces(ann), bob: await holdTypefaces(bob)};
    const line = "漢".repeat(49) + "終";
    await ann.click(...(await ann.chatBar()).input);
    await ann.typeText(line);
    await typefaces.ann.requested("fallback.ttf");
    await ann.key("Enter", "Enter", 13);
    await ann.trace(new RegExp(`sendData: Kann : ${line}$`));
    await typefaces.bob.requested("fallback.ttf");
    // bob's history has cut the line for the boxes before the typeface comes.
    await bob.pastFrame();
    const seen = bob.lines.length;
    await typefaces.bob.release("fallback.ttf");
    await bob.until("bob's page to take in the typeface for Chinese and Japanese", () => bob.lines.slice(seen)
      .some(text => text.includes("The fallback typeface for Chinese and Japanese is in")));

    const {history} = await bob.chatBar();
    await bob.pastFrame();
    const png = await bob.steadyCapture(history);
    await bob.screenshot(path.join(shots, "fallback-recut-bob.png"));
    // Each of the history's three rows: how far right its ink goes, in stage units, -1 where it has none. The
    // scroll bar at the right is left out.
    const rows = await bob.inspectPixels(png, `({width, height, data}) => {
      const ends = [-1, -1, -1], view = width * 525 / 540;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < view; ++x) {
          const at = 4 * (y * width + x);
          if (data[at] + data[at + 1] + data[at + 2] < 300) {
            const row = Math.min(2, Math.floor(3 * y / height));
            ends[row] = Math.max(ends[row], x * 540 / width);
          }
        }
      }
      return ends;
    }`);
    assert.ok(rows[1] >= 0, `bob's history shows ann's line in one row: ${rows}`);
    assert.ok(rows.every(end => end < 521), `a row of bob's history runs past its edge: ${rows}`);
  } finally {
    server.stop();
  }
});

// A typeface whose fetch failed is fetched again by the page itself, with no other line to ask for it: after a pause
// while the browser is online, and as soon as it says that it is online again while it is not. ann sends one Korean
// line; bob's page fails to fetch its typeface, and draws the line in his history and in the bubble once it is in.
for (const offline of [false, true]) {
  const how = offline ? "once the browser is online again" : "after a pause";
  test(`a typeface whose fetch failed is fetched again ${how}, and the line that waits for it drawn`, async browsers => {
    const server = await startServer();
    try {
      const {ann, bob} = await seatAnnAndBob(browsers, server);
      const typefaces = await holdTypefaces(bob);
      const {text, file, traced} = kScripts.Hangul;
      const shown = Object.entries(await places(ann, bob)).filter(([, [browser]]) => browser === bob);
      const bobHeard = bob.hearServer();
      // The browser that knows itself offline, as a phone's that has lost its network does.
      if (offline) {
        await bob.evaluate(`Object.defineProperty(navigator, "onLine", {configurable: true,
                                                                        get: () => !window.offlineForTest});
                            window.offlineForTest = true;`);
      }
      await ann.click(...(await ann.chatBar()).input);
      await ann.typeText(text);
      await ann.key("Enter", "Enter", 13);
      await typefaces.requested(file);
      const failed = bob.lines.length;
      await typefaces.fail(file);
      await bob.trace(new RegExp(`the fallback typeface \\S*${file} could not be fetched`));
      const again = offline ? "once the network is back" : "in 1 s, or once the network is back";
      assert.ok(bob.lines.slice(failed).some(line => line.endsWith(`; asked again ${again}`)),
                `bob's page did not say that it would ask again ${again}`);
      const before = await beforeTypeface(bob, shown);
      if (offline) {
        // Not even once the pause after which it would ask again online has passed on the page's clock.
        await bob.pastFrame(1000);
        assert.deepEqual(typefaces.begun, [file], "bob's page asked for the typeface again while it was offline");
        await bob.evaluate(`window.offlineForTest = false; dispatchEvent(new Event("online"));`);
      }
      await typefaces.requested(file);
      await typefaces.release(file);
      await bob.until(`bob's page to take in the typeface for ${traced}`, () => bob.lines.slice(failed)
        .some(line => line.includes(`The fallback typeface for ${traced} is in`)));
      await drawnAnew(bob, shown, before, text);
      await bob.screenshot(path.join(shots, `fallback-retried-${offline ? "online" : "pause"}-bob.png`));
      assert.deepEqual(typefaces.asked, [file, file], "the typefaces that bob's page fetched");
      assert.equal(bobHeard().split(`S|ann : ${text}|`).length - 1, 1, "the lines of ann's that bob's page heard");

      // Once in, it is not fetched again by the next line that needs it: not by the time that bob's page has drawn
      // that line, and then a frame.
      const history = shown.find(([place]) => place === "bob's history")[1][1];
      const oneLine = await bob.steadyCapture(history);
      await ann.typeText(text);
      await ann.key("Enter", "Enter", 13);
      await bob.until("bob's page to hear ann's second line", () => bobHeard().split(`S|ann : ${text}|`).length === 3);
      await bob.until("bob's history to show ann's second line", async () => await bob.capture(history) !== oneLine);
      await bob.pastFrame();
      assert.deepEqual(typefaces.begun, [file, file], "the typefaces that bob's page fetched, after a second line");
    } finally {
      server.stop();
    }
  });
}

await runCases(cases, {shots, label: "fallbacks", servers});
