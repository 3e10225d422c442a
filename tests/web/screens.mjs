// The page on the screens of phones, tablets and monitors, in headless Chromium: node screens.mjs PAGE_FOLDER
// SCREENSHOT_FOLDER. Exits 0 only if every case passed. VELMORA_WEB_CASES=text runs only the cases whose names
// contain that text.

import assert from "node:assert/strict";
import path from "node:path";

import {Browser, inShare, longestSilence, serve} from "./browser.mjs";
import {beloteScoreOk, finger, mouse, playBeloteDeal, playBridgeDeal, playLudoGame} from "./plays.mjs";

const [page, shots] = process.argv.slice(2);
if (!page || !shots) throw new Error("usage: node screens.mjs PAGE_FOLDER SCREENSHOT_FOLDER");

const only = process.env.VELMORA_WEB_CASES;
const cases = [];
// VELMORA_WEB_SKIP=text leaves out the cases whose names contain that text.
const skip = process.env.VELMORA_WEB_SKIP;
const test = (name, size, body) => {
  if ((!only || name.includes(only)) && !(skip && name.includes(skip))) cases.push({name, size, body});
};

// Phones upright and lying, a tablet upright, and monitors.
const sizes = [[360, 640], [412, 915], [915, 412], [768, 1024], [1280, 800], [1920, 1080], [2560, 1440]];
const near = (a, b) => Math.abs(a - b) <= 1;

/// The stage as it stands in the page, which it must show whole, as large as it can and centred, with every window
/// whole on it. Resolves to the stage.
async function assertWholeAndCentred(browser, what) {
  const stage = await browser.stage();
  const {innerWidth, innerHeight} = await browser.evaluate("({innerWidth, innerHeight})");
  const [width, height] = [stage.width * stage.scale, stage.height * stage.scale];
  const seen = `${what}: ${JSON.stringify(stage)} in ${innerWidth} x ${innerHeight}`;
  assert.ok(near(stage.x, (innerWidth - width) / 2) && near(stage.y, (innerHeight - height) / 2), seen);
  assert.ok(stage.x >= -0.5 && stage.y >= -0.5, seen);
  assert.ok(near(width, innerWidth) || near(height, innerHeight), seen);
  for (const part of stage.parts) {
    assert.ok(part.x >= -0.5 && part.y >= -0.5 && part.x + part.width <= stage.width + 0.5 &&
              part.y + part.height <= stage.height + 0.5, `${part.name} is not whole on the stage: ${seen}`);
  }
  return stage;
}

/// The black bands beside a phone's stage in a screenshot, in the screen's own pixels: not one of them may differ from
/// black. At a fractional pixel ratio the window ends inside a screen pixel (412 x 2.625 is 1081.5), and what the
/// window leaves unpainted there shows as a grey line along the bands.
async function assertBandsBlack(browser, png, what) {
  const stage = await browser.stage();
  const ratio = await browser.evaluate("devicePixelRatio");
  const [left, top] = [stage.x, stage.y].map(edge => Math.floor(edge * ratio));
  const [right, bottom] = [stage.x + stage.width * stage.scale, stage.y + stage.height * stage.scale]
    .map(edge => Math.ceil(edge * ratio));
  const seen = await browser.inspectPixels(png, `({width, height, data}) => {
    let looked = 0, coloured = 0, first = null;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        if (x >= ${left} && x < ${right} && y >= ${top} && y < ${bottom}) continue;
        ++looked;
        const at = 4 * (y * width + x);
        if (data[at] || data[at + 1] || data[at + 2]) {
          ++coloured;
          first ??= {x, y, colour: [data[at], data[at + 1], data[at + 2]]};
        }
      }
    }
    return {looked, coloured, first};
  }`);
  assert.ok(seen.looked > 100 * ratio, `${what}: no bands beside the stage ${JSON.stringify(stage)}`);
  assert.equal(seen.coloured, 0, `${what}: ${seen.coloured} pixels of the bands are not black, the first ${
    JSON.stringify(seen.first)}`);
}

/// Opens the page, and waits until the game that it asks for is on its table with its pictures in.
async function openGame(browser, address) {
  assert.ok((await browser.open(address)).started);
  await browser.trace(/GameLoadComplete/);
  await browser.fetched();
}

test("at every size the mode follows the screen, and the stage shows whole and centred", null, async site => {
  for (const [width, height] of sizes) {
    const browser = await Browser.start({width, height});
    try {
      await openGame(browser, `${site}?pcgame=Belote,4`);
      // The user is asked to bid, unless the computers' calls end the bidding before his turn comes: then the play
      // begins, and waits for his card.
      const asked = await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ NaddavaneBelotWindow|ИГРА: contract/);
      await browser.framesDrawn();
      await browser.screenshot(path.join(shots, `screens-${width}x${height}.png`));
      const stage = await assertWholeAndCentred(browser, `${width} x ${height}`);
      const phone = width < 640 || height < 480;
      // A phone's stage is its table at the screen scale factor; a web page's is the app window, 1024 x 768.
      if (phone) {
        assert.ok(stage.table.scale < 1.5 && near(stage.width, Math.round(780 * stage.table.scale)),
                  JSON.stringify(stage));
      } else {
        assert.deepEqual([stage.width, stage.height, stage.table.scale], [1024, 768, 1]);
      }
      // The bidding window, with its Pass, lies on the table above the user's hand.
      const bidding = stage.parts.find(part => part.name === "NaddavaneBelotWindow");
      if (/NaddavaneBelotWindow/.test(asked)) {
        assert.ok(bidding && bidding.y + bidding.height <= stage.table.y + 407 * stage.table.scale,
                  JSON.stringify(bidding));
      }
    } finally {
      await browser.stop();
    }
  }
});

test("a laptop's window gets the web page's mode, a touch screen or a tiny window the phone's, unless the address " +
     "names one", null, async site => {
  const modes = [
    // Laptops' screens of 1366 x 768, and of 1920 x 1080 at 125 %, under the browser's bars; a small window.
    {size: [1366, 657], query: "", phone: false},
    {size: [1536, 730], query: "", phone: false},
    {size: [800, 600], query: "", phone: false},
    {size: [600, 450], query: "", phone: true},
    {size: [412, 915], query: "platform=web", phone: false},
    {size: [1920, 1080], query: "platform=android", phone: true},
    {size: [1920, 1080], query: "", touch: true, phone: true},
  ];
  for (const {size: [width, height], query, touch, phone} of modes) {
    const browser = await Browser.start({width, height});
    try {
      if (touch) await browser.enableTouch();
      assert.ok((await browser.open(`${site}?window=games${query ? `&${query}` : ""}`)).started);
      await browser.until("the game menu on the stage", async () => (await browser.stage())?.parts
        .some(part => part.name === "newGameWin"));
      await browser.framesDrawn();
      const stage = await assertWholeAndCentred(browser, `${width} x ${height} ?${query}`);
      assert.equal(stage.width !== 1024 || stage.height !== 768, phone, JSON.stringify(stage));
      // The phone's game menu fills four fifths of the stage's shorter side with its eight buttons.
      const menu = stage.parts.find(part => part.name === "newGameWin");
      assert.ok(menu, JSON.stringify(stage));
      assert.equal(menu.height > 0.8 * Math.min(stage.width, stage.height), phone, JSON.stringify(menu));
    } finally {
      await browser.stop();
    }
  }
});

test("a phone's page follows its rotation in a tab, draws at the screen's pixel ratio with black bands beside its " +
     "stage, and installed opens sideways",
     [412, 915], async (browser, site) => {
  const {Emulation, Page} = browser.client;
  await Emulation.setDeviceMetricsOverride({width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true});
  await openGame(browser, `${site}?pcgame=Belote,4`);
  await browser.framesDrawn();
  const canvas = () => browser.evaluate(`(() => {
    const canvas = document.getElementById("screen");
    return [canvas.width, canvas.height];
  })()`);
  // Qt draws the texts, and the browser the drawings, at the screen's own pixels.
  const [canvasWidth, canvasHeight] = await canvas();
  assert.ok(near(canvasWidth, 412 * 2.625) && near(canvasHeight, 915 * 2.625), `${canvasWidth} x ${canvasHeight}`);
  await assertWholeAndCentred(browser, "upright");
  await assertBandsBlack(browser, await browser.screenshot(path.join(shots, "screens-upright-dense.png")), "upright");
  // Qt takes the rotation in as it sizes the canvas again, and the stage with it; then it draws them.
  await Emulation.setDeviceMetricsOverride({width: 915, height: 412, deviceScaleFactor: 2.625, mobile: true});
  await browser.until("the canvas to follow the rotation", async () => near((await canvas())[0], 915 * 2.625));
  await browser.framesDrawn();
  const lying = await assertWholeAndCentred(browser, "lying");
  assert.ok(near(lying.height * lying.scale, 412), JSON.stringify(lying));
  await assertBandsBlack(browser, await browser.screenshot(path.join(shots, "screens-lying-dense.png")), "lying");
  // Held upright, the table would take a strip of the screen: the installed page asks for it lying.
  const {data, errors} = await Page.getAppManifest();
  assert.deepEqual(errors, []);
  assert.equal(JSON.parse(data).orientation, "landscape", data);
});

test("on a phone held upright, a Belote deal is bid and played by taps to its score window", [412, 915],
     async (browser, site) => {
  await browser.enableTouch();
  await openGame(browser, `${site}?pcgame=Belote,4`);
  const {bids, announcements, read} = await playBeloteDeal(browser, finger(browser), shots, "phone-belote");
  console.log(`     the user bid ${bids} times and declared ${announcements} times`);
  await finger(browser).press(beloteScoreOk);
  await browser.traceInTime(/ДОБАВЯНЕ НА ПРОЗОРЕЦ CommonScoreWindow/, 5000, read);
});

test("on a phone held upright, a whole Ludo game is thrown and moved by taps", [412, 915], async (browser, site) => {
  await browser.enableTouch();
  await openGame(browser, `${site}?pcgame=Ludo`);
  const {throws, moves, end, winner} = await playLudoGame(browser, finger(browser), shots, "phone-ludo");
  console.log(`     the user threw ${throws} times and moved ${moves} times`);
  console.log(`     ${end}; ${winner}`);
});

test("on a large monitor, a Bridge deal is bid and played by presses to its result", [1920, 1080],
     async (first, site) => {
  // The first dealer is drawn by lot. Should the user's partner declare, the deal is dealt again in a new browser,
  // with a new draw: the page's clock has stopped in this one.
  let browser = first;
  try {
    for (let deal = 1; ; ++deal) {
      await openGame(browser, `${site}?pcgame=Bridge,1`);
      const {calls, pressed, partnerDeclares} = await playBridgeDeal(browser, mouse(browser), shots, "monitor-bridge");
      if (!partnerDeclares) {
        console.log(`     the user called ${calls} times and played ${pressed} cards by presses`);
        break;
      }
      console.log("     the user's partner declares: the deal is dealt again");
      assert.ok(deal < 5, `the user's partner declared in ${deal} deals in a row`);
      if (browser !== first) await browser.stop();
      browser = await Browser.start({width: 1920, height: 1080});
    }
    await assertWholeAndCentred(browser, "1920 x 1080");
  } finally {
    if (browser !== first) await browser.stop();
  }
});

const site = await serve(page);
let failed = 0, ran = 0;
try {
  for (const [index, {name, size, body}] of cases.entries()) {
    if (!inShare(index)) continue;
    ++ran;
    const started = Date.now();
    longestSilence();
    const browser = size ? await Browser.start({width: size[0], height: size[1]}) : null;
    try {
      await (browser ? body(browser, site.address) : body(site.address));
      console.log(`ok   ${name} (${Date.now() - started} ms, quiet at most ${longestSilence()} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${name}: ${error.stack}`);
      if (browser) {
        console.log(browser.lines.slice(-30).map(line => `     | ${line}`).join("\n"));
        await browser.screenshot(path.join(shots, `failed-screens-${index}.png`))
          .catch(() => {});
      }
    } finally {
      await browser?.stop();
    }
  }
} finally {
  site.stop();
}
console.log(failed ? `${failed} of ${ran} failed` : `all ${ran} passed`);
process.exit(failed ? 1 : 0);
