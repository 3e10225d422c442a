// Two tabs of one browser keep one profile: node two_pages.mjs PAGE_FOLDER SCREENSHOT_FOLDER. What the player saves in
// either tab stays saved, whatever the other saves after it. Exits 0 only if it does. Points are in stage units
// (browser.mjs).

import assert from "node:assert/strict";
import path from "node:path";

import {Browser, serve} from "./browser.mjs";

const [page, shots] = process.argv.slice(2);
if (!page || !shots) throw new Error("usage: node two_pages.mjs PAGE_FOLDER SCREENSHOT_FOLDER");

/// The profile as the browser stores it, once it passes `test`: a page stores its profile within a second of a change.
async function storedWhen(tab, what, test) {
  return tab.until(`the stored profile to ${what}`, async () => {
    const profile = await tab.storedProfile();
    return profile && test(profile) ? profile : null;
  });
}

async function openGameMenu(tab, site) {
  await tab.client.Page.bringToFront();
  assert.ok((await tab.open(`${site}?window=games`)).started);
  // The window takes presses once it is on the stage, and drawn.
  await tab.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  await tab.framesDrawn();
}

/// The game menu's Belote, then the Belote window's Local Game: the number of players is saved.
async function playBeloteAgainstTheComputer(tab) {
  await tab.client.Page.bringToFront();
  await tab.click(639, 213);
  await tab.trace(/ПРОЗОРЕЦ Belote/);
  await tab.framesDrawn();
  await tab.click(640, 335);
  await tab.trace(/GameLoadComplete/, 60000);
}

/// The game menu closed by its cross, then the Language menu's German, once the menu has slid down and come to rest.
async function chooseGerman(tab) {
  await tab.client.Page.bringToFront();
  await tab.click(739, 180);
  await tab.trace(/ПРЕМАХВАНЕ НА ПРОЗОРЕЦ newGameWin/);
  await tab.framesDrawn();
  const menu = {x: 230, y: 40, width: 220, height: 220};
  const closed = await tab.capture(menu);
  await tab.click(287, 30);
  await tab.until("the Language menu to open", async () => (await tab.capture(menu)) !== closed);
  await tab.steadyCapture(menu);
  await tab.click(291, 189);
}

const site = await serve(page);
const first = await Browser.start();
let second = null;
let failed = false;
try {
  second = await first.openTab();
  // Both are open before either saves anything, so each holds the profile without what the other will save.
  await openGameMenu(first, site.address);
  await openGameMenu(second, site.address);
  const before = await storedWhen(first, "be written", () => true);
  assert.equal(before.belot_players, undefined, JSON.stringify(before));

  await playBeloteAgainstTheComputer(second);
  await storedWhen(first, "hold the second tab's game", profile => "belot_players" in profile);

  // The first tab's language is stored in the same write that takes in what the second tab stored.
  await chooseGerman(first);
  const after = await storedWhen(first, "hold the first tab's language", profile => profile.language === "German");
  assert.ok("belot_players" in after, `the first tab wrote over the second's game: ${JSON.stringify(after)}`);

  // A page that starts anew takes in both, and keeps them: it stores nothing until something changes, and what the
  // page before it stored as it went is in before it starts. The second tab is in a game, so the browser asks first.
  second.answerDialogs(true);
  await openGameMenu(second, site.address);
  const last = await storedWhen(second, "keep the first tab's language", profile => profile.language === "German");
  assert.ok("belot_players" in last, JSON.stringify(last));
  await second.screenshot(path.join(shots, "two-pages-second.png"));
  console.log("ok   what either of two pages saves is kept");
} catch (error) {
  failed = true;
  console.log(`FAIL two pages: ${error.stack}`);
  for (const [name, tab] of [["first", first], ["second", second]]) {
    if (tab) console.log(tab.lines.slice(-20).map(line => `     | ${name}: ${line}`).join("\n"));
  }
  await first.screenshot(path.join(shots, "failed-two-pages.png")).catch(() => {});
} finally {
  await second?.stop();
  await first.stop();
  site.stop();
}
process.exit(failed ? 1 : 0);
