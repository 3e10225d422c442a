// What the page leaves on the screen after play, drawn only where something changed, against a whole redraw of the same
// screen, at the fractional pixel ratios of phones, either way up, and of laptops, offline and at an online table of the
// game server: node repaints.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER. Exits 0 only if every case passed.
// VELMORA_WEB_CASES=text runs only the cases whose names contain that text.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

import {caseList, gameServers, kLobby, kQuiet, register, runCases, serve, sleep, until} from "./browser.mjs";
import {finger, mouse, playBeloteDeal} from "./plays.mjs";

const [page, shots, serverProgram] = process.argv.slice(2);
if (!serverProgram) throw new Error("usage: node repaints.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER");

const {cases, test} = caseList();
const {servers, startServer} = gameServers(serverProgram, page);

/// The pixels in which two screenshots differ, and a picture of them: the first screenshot dimmed, with each pixel
/// that differs in red, and the box around those.
async function compare(browser, first, second) {
  return browser.evaluate(`(async () => {
    const decode = async png => {
      const bytes = Uint8Array.from(atob(png), character => character.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], {type: "image/png"}),
                                              {colorSpaceConversion: "none", premultiplyAlpha: "none"});
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext("2d");
      context.drawImage(picture, 0, 0);
      return {canvas, context, data: context.getImageData(0, 0, picture.width, picture.height)};
    };
    const [a, b] = await Promise.all([decode(${JSON.stringify(first)}), decode(${JSON.stringify(second)})]);
    const {width, height} = a.data;
    if (width !== b.data.width || height !== b.data.height) return {size: [width, height, b.data.width, b.data.height]};
    const diff = a.context.createImageData(width, height);
    let differing = 0, box = null;
    for (let at = 0; at < a.data.data.length; at += 4) {
      const same = [0, 1, 2].every(channel => a.data.data[at + channel] === b.data.data[at + channel]);
      const [x, y] = [(at / 4) % width, Math.floor(at / 4 / width)];
      if (!same) {
        ++differing;
        box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
      }
      const shown = same ? [0, 1, 2].map(channel => a.data.data[at + channel] / 3) : [255, 0, 0];
      diff.data.set([...shown, 255], at);
    }
    a.context.putImageData(diff, 0, 0);
    const blob = await a.canvas.convertToBlob({type: "image/png"});
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let text = "";
    for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode(...bytes.subarray(at, at + 8192));
    return {differing, box, picture: btoa(text)};
  })()`);
}

/// Lets the page take in a change of its size, which Qt follows by sizing its canvas again, `sized` telling by the
/// canvas's width in the screen's pixels once it has. With the page's clock stopped, its time runs on a frame at a
/// time until then, and half a second after: its timers may spend much of its time before the browser's next frame
/// tells it of the size. With the clock running, until the canvas has that size and the page has drawn the frames
/// that follow.
async function takeInSize(browser, sized) {
  const taken = async () => sized(await canvasWidth(browser));
  if (browser.timeStopped) {
    for (let passed = 0; !await taken(); passed += 16) {
      assert.ok(passed < kSizeTime, `the page did not take in its size in ${passed} ms of its time`);
      await browser.passTime(16);
    }
    return browser.passTime(500);
  }
  await browser.until("the page to take in its size", taken);
  await browser.framesDrawn();
}

/// How much of its time a page with its clock stopped may take to hear of its new size.
const kSizeTime = 60000;

const canvasWidth = browser => browser.evaluate(`document.getElementById("screen").width`);

/// The screen as play left it against the same screen drawn whole, as a change of the page's size by a pixel and back
/// draws it: not one pixel may differ. With the page's clock running, each screenshot is taken once the page has come
/// to rest.
async function sameAsWholeRedraw(browser, {name, metrics}) {
  const shot = file => (browser.timeStopped ? browser.screenshot(file) : browser.steadyScreenshot(file));
  const played = await shot(path.join(shots, `repaints-${name}-played.png`));
  const width = await canvasWidth(browser);
  await browser.client.Emulation.setDeviceMetricsOverride({...metrics, width: metrics.width + 1});
  await takeInSize(browser, now => now !== width);
  await browser.client.Emulation.setDeviceMetricsOverride(metrics);
  await takeInSize(browser, now => now === width);
  const whole = await shot(path.join(shots, `repaints-${name}-whole.png`));
  // The page reads the pictures in its own time, which must run for that.
  if (browser.timeStopped) {
    await browser.client.Emulation.setVirtualTimePolicy({policy: "advance"});
    browser.timeStopped = false;
  }
  const {differing, box, picture, size} = await compare(browser, played, whole);
  assert.ok(!size, `the screenshots' sizes differ: ${size}`);
  fs.writeFileSync(path.join(shots, `repaints-${name}-differing.png`), Buffer.from(picture, "base64"));
  console.log(`     ${name}: ${differing} pixels differ${box ? `, within ${box}` : ""}`);
  assert.equal(differing, 0, `${differing} of the screen's pixels at ${metrics.deviceScaleFactor} differ from a ` +
                             `whole redraw, within ${box} (repaints-${name}-differing.png)`);
}

/// Opens a browser at the size and pixel ratio of `metrics`, a phone's by touch if `phone` says so.
async function startAt(browsers, {metrics, phone}) {
  const browser = await browsers.start({width: metrics.width, height: metrics.height});
  if (phone) {
    await browser.asPhone({width: metrics.width, height: metrics.height, ratio: metrics.deviceScaleFactor});
  } else {
    await browser.client.Emulation.setDeviceMetricsOverride(metrics);
  }
  return browser;
}

/// Three of the user's cards of an offline Belote deal, with the computers playing on to his next turn.
async function afterBeloteCards(browsers, screen) {
  const browser = await startAt(browsers, screen);
  const site = await serve(page);
  try {
    assert.ok((await browser.open(`${site.address}?pcgame=Belote,4`)).started);
    await browser.trace(/GameLoadComplete/, 60000);
    await browser.fetched();
    await playBeloteDeal(browser, screen.phone ? finger(browser) : mouse(browser), shots, `repaints-${screen.name}`,
                         {ownCards: 3});
    // The cards come to rest.
    await browser.passTime(3000);
    await sameAsWholeRedraw(browser, screen);
  } finally {
    site.stop();
  }
}

/// An offline Belote deal on a phone, where the menu bar stays out of sight while a game runs: once the user is asked
/// to bid, a tap on the menu's button brings the bar back under the title bar, whose lowest lines are drawn again.
async function afterMenuShown(browsers, screen) {
  const browser = await startAt(browsers, screen);
  const site = await serve(page);
  try {
    assert.ok((await browser.open(`${site.address}?pcgame=Belote,4&lang=English`)).started);
    await browser.trace(/GameLoadComplete/, 60000);
    await browser.fetched();
    // The computers bid up to the user's turn and then wait, and with them the title that tells their bids.
    await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ NaddavaneBelotWindow/);
    const bidding = await browser.steadyScreenshot(path.join(shots, `repaints-${screen.name}-bidding.png`));
    // The menu's button, in stage units. The page's clock runs on its own here, as when a person taps: stopped, it let
    // the fault show in only some runs. The bar shows, and the screen comes to rest again.
    await browser.tapAt(10, 30);
    await browser.until("the menu bar to show", async () => (await browser.screenshot(
      path.join(shots, `repaints-${screen.name}-menu.png`))) !== bidding);
    await sameAsWholeRedraw(browser, screen);
  } finally {
    site.stop();
  }
}

/// Whose turn it is at a Schnapsen table, as a client's traces tell it, and how many cards each player has played.
function schnapsenTurn(lines, players) {
  const other = player => players.find(name => name !== player);
  const seen = {onTurn: null, played: Object.fromEntries(players.map(name => [name, 0]))};
  let inTrick = 0, m;
  for (const said of lines.map(line => line.match(/Santase: (.*)$/)?.[1]).filter(Boolean)) {
    if ((m = said.match(/^\S+ holds .*; (\S+) leads$/))) [seen.onTurn, inTrick] = [m[1], 0];
    else if ((m = said.match(/^(\S+) takes the trick/))) [seen.onTurn, inTrick] = [m[1], 0];
    else if ((m = said.match(/^(\S+) plays /))) {
      ++seen.played[m[1]];
      seen.onTurn = ++inTrick === 1 ? other(m[1]) : null;
    }
  }
  return seen;
}

/// ann on a phone and bob in a laptop's page at one Schnapsen table of the game server; ann plays two cards, bob
/// answers, and once it is bob's turn, ann's screen, where no countdown runs then, is held to a whole redraw.
async function afterSchnapsenCards(browsers, screen) {
  const server = await startServer();
  try {
    const players = ["ann", "bob"], passwords = {ann: "ann-secret1", bob: "bob-secret2"};
    for (const name of players) assert.equal(await register(server.port, name, passwords[name]), "0", name);
    const clients = {ann: await startAt(browsers, screen), bob: await browsers.start({width: 1280, height: 800})};
    for (const name of players) {
      const query = new URLSearchParams({window: "lobby", onlinegame: "Schnapsen (66)", lang: "English",
                                         username: name, password: passwords[name]});
      assert.ok((await clients[name].open(`${server.address}?${query}`)).started);
      await clients[name].trace(/sendData: V\|Schnapsen \(66\)\|General Room/);
    }
    // ann taps in the windows' own units, which stand otherwise on a phone's stage; bob takes her table's seat.
    const {ann, bob} = clients;
    // What either page traces or hears is progress at this table.
    const progress = () => ann.lines.length + ann.heard + bob.lines.length + bob.heard;
    await ann.until("ann's lobby", async () => (await ann.stage())?.parts.some(part => part.name === "lobby"));
    await finger(ann).press({window: "lobby", at: [655, 42]});
    await ann.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ selectPlayerWin/);
    await until("bob to ask for the seat", async () => {
      await bob.click(...kLobby.firstTable);
      await sleep(400);
      await bob.click(...kLobby.join);
      return bob.lines.find(line => line.endsWith("sendData: Oann|"));
    }, kQuiet, progress);
    // The seat window takes bob in as it traces his request.
    await ann.trace(/bob asks for a seat at the table/);
    await finger(ann).press({window: "selectPlayerWin", at: [315, 176]});
    for (const client of [ann, bob]) await client.trace(/Santase: \S+ holds/);

    // The middle of the user's six hand places, from his left, in bob's page, and on the table, for ann's.
    const handPlace = place => [250 + 58 * (place - 1), 518];
    const {x, y, scale, table} = await bob.stage();
    const onTable = async place => {
      const [[across, down]] = (await bob.toPage(handPlace(place))).points;
      return {table: [((across - x) / scale - table.x) / table.scale, ((down - y) / scale - table.y) / table.scale]};
    };
    const press = {ann: async place => finger(ann).press(await onTable(place)),
                   bob: async place => bob.click(...handPlace(place))};
    await until("ann's two cards and bob's turn", async () => {
      const seen = schnapsenTurn(ann.lines, players);
      if (seen.played.ann >= 2 && seen.onTurn === "bob") return true;
      for (const name of players) {
        const seen = schnapsenTurn(clients[name].lines, players);
        if (seen.onTurn !== name || (name === "bob" && seen.played.ann >= 2)) continue;
        const before = seen.played[name];
        for (let place = 1; place <= 6 && schnapsenTurn(clients[name].lines, players).played[name] === before; ++place) {
          await press[name](place);
          // A second press within a quarter of a second would count as a double press.
          await sleep(250);
        }
      }
      return false;
    }, kQuiet, progress);
    // bob's time for his move runs in his page's time, and ann's screen must be held to its redraw before it is up:
    // his page's clock stops. Hers runs on, as a person's does at a table, where the server's messages are taken in
    // on its timers; her screenshots wait for its rest.
    await bob.stopTime();
    await sameAsWholeRedraw(ann, screen);
  } finally {
    server.stop();
    await server.ended();
  }
}

const phone = ratio => ({name: `phone-${ratio}`, phone: true,
                         metrics: {width: 915, height: 412, deviceScaleFactor: ratio, mobile: true}});
/// A phone held upright, whose table lies across the middle of the page, with black above and below it.
const upright = ratio => ({name: `upright-${ratio}`, phone: true,
                           metrics: {width: 393, height: 873, deviceScaleFactor: ratio, mobile: true}});
const screens = [
  // A phone lying on its side, by touch, at two ratios whose screen pixels meet the page's every eighth and fourth.
  phone(2.625), phone(1.25),
  // A laptop's screen at 125 %, with the web page's app window.
  {name: "laptop-1.25", metrics: {width: 1280, height: 720, deviceScaleFactor: 1.25, mobile: false}},
];
for (const screen of screens) {
  test(`after three cards of an offline Belote deal at ${screen.metrics.deviceScaleFactor}, the screen equals a ` +
       `whole redraw (${screen.name})`, browsers => afterBeloteCards(browsers, screen));
}
// Upright, the table's lower edge falls inside a row of screen pixels at some ratios (1.333, 1.75, 2.75, 3.5), which a
// repaint of the hand paints too, and on whole pixels at others, or past what such a repaint takes.
for (const ratio of [1.1, 1.333, 1.75, 2.625, 2.75, 3.0, 3.5]) {
  test(`after three cards of an offline Belote deal upright at ${ratio}, the screen equals a whole redraw ` +
       `(upright-${ratio})`, browsers => afterBeloteCards(browsers, upright(ratio)));
  test(`after two cards at an online Schnapsen table upright at ${ratio}, the screen equals a whole redraw ` +
       `(upright-${ratio}-online)`,
       browsers => afterSchnapsenCards(browsers, {...upright(ratio), name: `upright-${ratio}-online`}));
}
test("after the menu bar came back at 2.625, the screen equals a whole redraw (phone-2.625-menu)",
     browsers => afterMenuShown(browsers, {...phone(2.625), name: "phone-2.625-menu"}));
test("after two cards at an online Schnapsen table at 2.625, the screen equals a whole redraw (phone-2.625-online)",
     browsers => afterSchnapsenCards(browsers, {...phone(2.625), name: "phone-2.625-online"}));

await runCases(cases, {shots, label: "repaints", servers});
