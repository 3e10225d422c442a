// A change of the screen's pixel ratio with no change of the page's size, as when a window moves to a monitor of
// another ratio: node pixel_ratio.mjs PAGE_FOLDER SCREENSHOT_FOLDER. The page opened at one ratio and then given
// another must draw what a page opened at that ratio draws, pixel for pixel, with no resize between. Exits 0 only if
// every case passed.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

import {caseList, runCases, serve} from "./browser.mjs";

const [page, shots] = process.argv.slice(2);
if (!page || !shots) throw new Error("usage: node pixel_ratio.mjs PAGE_FOLDER SCREENSHOT_FOLDER");

const {cases, test} = caseList();
const kSize = {width: 1280, height: 800};

/// A laptop's page at `ratio`, at the game menu, once its pictures are in and it has come to rest.
async function atGameMenu(browsers, address, ratio) {
  const browser = await browsers.start(kSize);
  await browser.client.Emulation.setDeviceMetricsOverride({...kSize, deviceScaleFactor: ratio, mobile: false});
  assert.ok((await browser.open(`${address}?window=games&lang=English`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  await browser.fetched();
  return browser;
}

for (const [from, to] of [[1, 2], [2, 1.25]]) {
  test(`a page at ${from} given the pixel ratio ${to} draws as one opened at ${to}`, async browsers => {
    const site = await serve(page);
    try {
      const opened = await atGameMenu(browsers, site.address, to);
      const expected = await opened.steadyScreenshot(path.join(shots, `ratio-${to}-opened.png`));
      const moved = await atGameMenu(browsers, site.address, from);
      await moved.steadyScreenshot(path.join(shots, `ratio-${from}-before.png`));
      const seen = moved.lines.length;
      await moved.client.Emulation.setDeviceMetricsOverride({...kSize, deviceScaleFactor: to, mobile: false});
      // Chromium's emulation tells the page's media queries of the new ratio only once something else about its media
      // changes, as a monitor of another ratio tells them at once; an emulated media type of none changes nothing else.
      await moved.client.Emulation.setEmulatedMedia({media: ""});
      await moved.until("the page to draw at the new ratio", () => moved.lines.slice(seen)
        .some(line => line.endsWith(`The screen's pixel ratio is now ${to}`)));
      const drawn = await moved.steadyScreenshot(path.join(shots, `ratio-${from}-to-${to}.png`));
      assert.ok(drawn === expected, `the page given ${to} after ${from} draws otherwise than one opened at ${to} ` +
                                    `(ratio-${from}-to-${to}.png, ratio-${to}-opened.png)`);
    } finally {
      site.stop();
    }
  });
}

await runCases(cases, {shots, label: "ratio", servers: []});
