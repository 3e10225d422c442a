// The page in headless Chromium: node run.mjs PAGE_FOLDER [SCREENSHOT_FOLDER]. Exits 0 only if every case passed.

import assert from "node:assert/strict";
import path from "node:path";

import {Browser, serve, sleep} from "./browser.mjs";

const [page, shots = path.join(page, "..", "screenshots")] = process.argv.slice(2);
if (!page) throw new Error("usage: node run.mjs PAGE_FOLDER [SCREENSHOT_FOLDER]");

const cases = [];
const test = (name, body) => cases.push({name, body});

test("the game menu shows first, with the room drawn around it", async (browser, site) => {
  const state = await browser.open(`${site}?window=games`);
  assert.ok(state.started, JSON.stringify(state));
  // Before any press the page may make no sound.
  assert.equal(await browser.evaluate("window.soundsStarted"), 0);
  await browser.trace(/НА ПРОЗОРЕЦ .*(Game|Games|Select)/i);
  await sleep(1500);
  await browser.screenshot(path.join(shots, "game-menu.png"));
  // Its Belote button, then the Belote window's Local Game.
  await browser.click(511, 197);
  await browser.trace(/ПРОЗОРЕЦ Belote/);
  await sleep(600);
  await browser.click(640, 335);
  await browser.trace(/loadGame Belote/);
  await browser.trace(/GameLoadComplete/, 60000);
  await sleep(4000);
  await browser.screenshot(path.join(shots, "belote.png"));
  // The presses let the page make sound: the deal's cards were heard.
  assert.ok(await browser.evaluate("window.soundsStarted") > 0, "no sound started");
});

test("an unknown launch parameter is named, with a way to start without it", async (browser, site) => {
  const state = await browser.open(`${site}?colour=blue`);
  assert.equal(state.started, undefined);
  assert.match(state.message, /colour/);
  assert.deepEqual(state.offered, ["plain"]);
  await browser.screenshot(path.join(shots, "unknown-parameter.png"));
  await browser.evaluate(`document.getElementById("plain").click()`);
  await sleep(500);
  assert.equal(await browser.evaluate("location.search"), "");
});

test("a language from the address is used and kept, and a reload starts in it", async (browser, site) => {
  assert.ok((await browser.open(`${site}?lang=German&window=games`)).started);
  await browser.trace(/НА ПРОЗОРЕЦ/);
  // The profile is stored within a second of a change.
  await sleep(2500);
  const profile = await browser.storedProfile();
  assert.ok(profile, "nothing was stored");
  assert.ok(Object.values(profile).includes("German"), JSON.stringify(profile));
  assert.ok((await browser.open(site)).started);
  await sleep(1500);
  assert.ok(Object.values(await browser.storedProfile()).includes("German"));
  await browser.screenshot(path.join(shots, "german-after-reload.png"));
});

test("a server that refuses the page's WebSocket is reported, and the room stays usable", async (browser, site) => {
  // The page's own server serves files only, so the default server refuses the upgrade.
  assert.ok((await browser.open(`${site}?window=lobby&username=anna&password=secret1`)).started);
  await browser.trace(/Connecting to 127\.0\.0\.1:/);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ ErrorWindow/);
  await sleep(800);
  await browser.screenshot(path.join(shots, "no-server.png"));
  // Its OK.
  await browser.click(640, 430);
  await browser.trace(/ПРЕМАХВАНЕ НА ПРОЗОРЕЦ ErrorWindow/);
});

test("Ludo starts from the address", async (browser, site) => {
  assert.ok((await browser.open(`${site}?pcgame=Ludo`)).started);
  await browser.trace(/GameLoadComplete/, 60000);
  await sleep(1500);
  await browser.screenshot(path.join(shots, "ludo.png"));
});

const site = await serve(page);
let failed = 0;
try {
  for (const {name, body} of cases) {
    const browser = await Browser.start();
    const started = Date.now();
    try {
      await body(browser, site.address);
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${name}: ${error.stack}`);
      console.log(browser.lines.slice(-30).map(line => `     | ${line}`).join("\n"));
      await browser.screenshot(path.join(shots, `failed-${cases.indexOf(cases.find(c => c.name === name))}.png`))
        .catch(() => {});
    } finally {
      await browser.stop();
    }
  }
} finally {
  site.stop();
}
console.log(failed ? `${failed} of ${cases.length} failed` : `all ${cases.length} passed`);
process.exit(failed ? 1 : 0);
