// What the page leaves on the screen after play, drawn only where something changed, against a whole redraw of the same
// screen, at the fractional pixel ratios of phones and laptops: node repaints.mjs PAGE_FOLDER SCREENSHOT_FOLDER. Exits
// 0 only if every case passed. VELMORA_WEB_CASES=text runs only the cases whose names contain that text.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

import {runCases, serve} from "./browser.mjs";
import {finger, mouse, playBeloteDeal} from "./plays.mjs";

const [page, shots] = process.argv.slice(2);
if (!page || !shots) throw new Error("usage: node repaints.mjs PAGE_FOLDER SCREENSHOT_FOLDER");

const only = process.env.VELMORA_WEB_CASES;
const cases = [];
const test = (name, body) => { if (!only || name.includes(only)) cases.push({name, body}); };

const kAndroid = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 " +
                 "Mobile Safari/537.36";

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

/// Draws the whole page again, as a change of its size by a pixel and back does, and lets it settle.
async function redrawWhole(browser, metrics) {
  await browser.client.Emulation.setDeviceMetricsOverride({...metrics, width: metrics.width + 1});
  await browser.passTime(500);
  await browser.client.Emulation.setDeviceMetricsOverride(metrics);
  await browser.passTime(500);
}

/// Three of the user's cards of an offline Belote deal, then the screen as the play left it against the same screen
/// drawn whole: not one pixel may differ.
async function playThenRedraw(browsers, {name, metrics, phone}) {
  const browser = await browsers.start({width: metrics.width, height: metrics.height});
  if (phone) {
    await browser.client.Emulation.setUserAgentOverride({userAgent: kAndroid, platform: "Linux armv8l"});
    await browser.enableTouch();
  }
  await browser.client.Emulation.setDeviceMetricsOverride(metrics);
  const site = await serve(page);
  try {
    assert.ok((await browser.open(`${site.address}?pcgame=Belote,4`)).started);
    await browser.trace(/GameLoadComplete/, 60000);
    await browser.fetched();
    await playBeloteDeal(browser, phone ? finger(browser) : mouse(browser), shots, `repaints-${name}`, {ownCards: 3});
    // The computers play on to the user's next turn, and the cards come to rest.
    await browser.passTime(3000);
    const played = await browser.screenshot(path.join(shots, `repaints-${name}-played.png`));
    await redrawWhole(browser, metrics);
    const whole = await browser.screenshot(path.join(shots, `repaints-${name}-whole.png`));
    // The page reads the pictures in its own time, which must run for that.
    await browser.client.Emulation.setVirtualTimePolicy({policy: "advance"});
    browser.timeStopped = false;
    const {differing, box, picture, size} = await compare(browser, played, whole);
    assert.ok(!size, `the screenshots' sizes differ: ${size}`);
    fs.writeFileSync(path.join(shots, `repaints-${name}-differing.png`), Buffer.from(picture, "base64"));
    console.log(`     ${name}: ${differing} pixels differ${box ? `, within ${box}` : ""}`);
    assert.equal(differing, 0, `${differing} of the screen's pixels at ${metrics.deviceScaleFactor} differ from a ` +
                               `whole redraw, within ${box} (repaints-${name}-differing.png)`);
  } finally {
    site.stop();
  }
}

const ratios = [
  // A phone lying on its side, by touch, at two ratios whose screen pixels meet the page's every eighth and fourth.
  ...[2.625, 1.25].map(ratio => ({name: `phone-${ratio}`, phone: true,
                                  metrics: {width: 915, height: 412, deviceScaleFactor: ratio, mobile: true}})),
  // A laptop's screen at 125 %, with the web page's app window.
  {name: "laptop-1.25", metrics: {width: 1280, height: 720, deviceScaleFactor: 1.25, mobile: false}},
];
for (const ratio of ratios) {
  test(`after play at ${ratio.metrics.deviceScaleFactor}, the screen equals a whole redraw (${ratio.name})`,
       browsers => playThenRedraw(browsers, ratio));
}

await runCases(cases, {shots, label: "repaints", servers: []});
