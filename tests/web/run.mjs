// The page in headless Chromium: node run.mjs PAGE_FOLDER SCREENSHOT_FOLDER [GAME_SERVER]. Exits 0 only if every case
// passed. With the game server's program, the page is also served by it, and plays through it. Points are in stage
// units, the page's pixels at 1280 x 800 (browser.mjs).

import assert from "node:assert/strict";
import path from "node:path";

import {Browser, endStartedSince, inShare, kQuiet, longestSilence, register, serve, settled, sleep, startedMark,
        startGameServer} from "./browser.mjs";
import {beloteScoreOk, finger, followPlay, mouse, playBeloteDeal, playLudoGame} from "./plays.mjs";

const [page, shots, gameServer] = process.argv.slice(2);
if (!page || !shots) throw new Error("usage: node run.mjs PAGE_FOLDER SCREENSHOT_FOLDER [GAME_SERVER]");

// VELMORA_WEB_CASES=Ludo runs only the cases whose names contain that text; VELMORA_WEB_SIZE=1024x768 runs them in a
// page of that size.
const only = process.env.VELMORA_WEB_CASES;
const [width, height] = (process.env.VELMORA_WEB_SIZE ?? "1280x800").split("x").map(Number);
// What a Belote deal and a whole Ludo game may take of the page's time, on any machine: ten times what the deal
// takes, and five times what the game does, which a die decides. One that goes on longer has stopped.
const cases = [];
const test = (name, body) => { if (!only || name.includes(only)) cases.push({name, body}); };

/// Waits until the stage shows a window of that name; gives the stage.
const shown = (browser, name) => browser.until(`the window ${name}`, async () => {
  const stage = await browser.stage();
  return stage?.parts.some(part => part.name === name) && stage;
});

// The menu bar, and the Language menu's German, in stage units.
const kMenuBar = {x: 0, y: 20, width: 480, height: 20};
const kGerman = {x: 255, y: 180, width: 80, height: 18};

/// Opens a menu of the menu bar by its title, and waits until it shows at rest: until an entry's place, `entry`, shows
/// something else.
async function openMenu(browser, title, entry) {
  const closed = await browser.capture(entry);
  await browser.click(...title);
  await browser.until(`the menu at ${title} to open`, async () => await browser.capture(entry) !== closed);
  await browser.steadyCapture(entry);
}
const openLanguageMenu = browser => openMenu(browser, [287, 30], kGerman);

/// The room with no window over it, once the game menu that the page opens first is closed by its cross.
async function openRoom(browser, site) {
  assert.ok((await browser.open(`${site}?window=games`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  await browser.click(739, 180);
  await browser.trace(/ПРЕМАХВАНЕ НА ПРОЗОРЕЦ newGameWin/);
}

/// Turns the sound off in its window from the Options menu, and presses Save with no pause after it: what the press
/// stores is all that the profile has of the choice.
async function turnSoundOff(browser) {
  await openMenu(browser, [121, 30], {x: 110, y: 101, width: 60, height: 16});
  await browser.click(131, 109);  // Sound...
  await shown(browser, "soundWin");
  await browser.click(575, 390);  // its box
  const [[x, y]] = (await browser.toPage([640, 432])).points;  // Save
  await browser.mouse("mouseMoved", x, y);
  await browser.mouse("mousePressed", x, y, 1);
  await browser.mouse("mouseReleased", x, y);
}

/// This tab's id among the browser's targets.
const targetOf = async browser => (await browser.client.Target.getTargetInfo()).targetInfo.targetId;

test("the game menu shows first, with the room drawn around it", async (browser, site) => {
  const state = await browser.open(`${site}?window=games`);
  assert.ok(state.started, JSON.stringify(state));
  // Before any press the page may make no sound.
  assert.equal(await browser.evaluate("window.soundsStarted"), 0);
  await browser.trace(/НА ПРОЗОРЕЦ .*(Game|Games|Select)/i);
  await browser.steadyScreenshot(path.join(shots, "game-menu.png"));
  // Its Belote button, then the Belote window's Local Game.
  await browser.click(639, 213);
  const belote = /ДОБАВЯНЕ НА ПРОЗОРЕЦ (Belote\w*)/;
  await shown(browser, (await browser.trace(belote)).match(belote)[1]);
  await browser.click(640, 335);
  await browser.trace(/loadGame Belote/);
  await browser.trace(/GameLoadComplete/);
  // The presses let the page make sound: the deal's cards are heard.
  await browser.until("a sound to start", async () => await browser.evaluate("window.soundsStarted") > 0);
  // The deal is shown once the table waits for the user.
  await browser.steadyScreenshot(path.join(shots, "belote.png"));
});

test("the page's app window follows the browser's window whole, with the game menu centred on it",
     async (browser, site) => {
  assert.ok((await browser.open(`${site}?window=games`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  const {innerWidth, innerHeight} = await browser.evaluate("({innerWidth, innerHeight})");
  for (const [width, height] of [[innerWidth, innerHeight], [1024, 640], [1600, 1000]]) {
    await browser.client.Emulation.setDeviceMetricsOverride({width, height, deviceScaleFactor: 1, mobile: false});
    // The stage keeps the app window's size, and is shown as large as the page allows, centred, within a frame or two.
    const scale = Math.min(width / 1024, height / 768);
    let seen;
    await browser.until(() => `the page at ${width} x ${height}, not ${JSON.stringify(seen)}`, async () => {
      const stage = await browser.stage();
      const menu = stage?.parts.find(part => part.name === "newGameWin");
      const canvas = await browser.evaluate(`(() => {
        const canvas = document.getElementById("screen");
        const {width, height} = canvas.getBoundingClientRect();
        return [width, height, canvas.width, canvas.height];
      })()`);
      seen = {stage: stage && [stage.x, stage.y, stage.scale, stage.width, stage.height], menu, canvas};
      return Boolean(stage && menu) && stage.width === 1024 && stage.height === 768 &&
             Math.abs(stage.scale - scale) < 1e-3 && Math.abs(stage.x - (width - 1024 * scale) / 2) <= 1 &&
             Math.abs(stage.y - (height - 768 * scale) / 2) <= 1 &&
             JSON.stringify(canvas) === JSON.stringify([width, height, width, height]) &&
             Math.abs(menu.x + menu.width / 2 - 512) <= 1 && Math.abs(menu.y + menu.height / 2 - 384) <= 1;
    });
    await browser.screenshot(path.join(shots, `game-menu-${width}x${height}.png`));
  }
  // Its Belote button, where it stands at 1280 x 800.
  await browser.click(639, 213);
  await browser.trace(/ПРОЗОРЕЦ Belote/);
});

test("a Belote deal, bid and played by presses, ends in its score window", async (browser, site) => {
  assert.ok((await browser.open(`${site}?pcgame=Belote,4`)).started);
  await browser.trace(/GameLoadComplete/);
  await browser.fetched();
  const {bids, announcements, read} = await playBeloteDeal(browser, mouse(browser), shots);
  console.log(`     the user bid ${bids} times and declared ${announcements} times`);
  // Its OK: the running score follows.
  await mouse(browser).press(beloteScoreOk);
  await browser.traceInTime(/ДОБАВЯНЕ НА ПРОЗОРЕЦ CommonScoreWindow/, 5000, read);
});

test("an unknown launch parameter is named, with a way to start without it", async (browser, site) => {
  const state = await browser.open(`${site}?colour=blue`);
  assert.equal(state.started, undefined);
  assert.match(state.message, /colour/);
  assert.deepEqual(state.offered, ["plain"]);
  await browser.screenshot(path.join(shots, "unknown-parameter.png"));
  await browser.evaluate(`document.getElementById("plain").click()`);
  await browser.until("the address without its query", async () => await browser.evaluate("location.search") === "");
});

test("a language from the address is used and kept, and a reload starts in it", async (browser, site) => {
  assert.ok((await browser.open(`${site}?lang=German&window=games`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  const germanUnderWindow = await browser.steadyCapture(kMenuBar);
  // The profile is stored within a second of a change.
  const stored = async () => Object.values(await browser.storedProfile() ?? {}).includes("German");
  await browser.until("German in the stored profile", stored);
  // The reload reads German in its menu bar, and so keeps it.
  assert.ok((await browser.open(`${site}?window=games`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  await browser.until("the reload's menu bar to read German",
                      async () => await browser.steadyCapture(kMenuBar) === germanUnderWindow);
  assert.ok(Object.values(await browser.storedProfile()).includes("German"));
  await browser.screenshot(path.join(shots, "german-after-reload.png"));
});

test("a language chosen in the Language menu shows at once and is kept over a reload", async (browser, site) => {
  const menuBar = kMenuBar;
  assert.ok((await browser.open(`${site}?window=games`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  const englishUnderWindow = await browser.steadyCapture(menuBar);
  // The menu bar answers once the game menu is closed by its cross.
  await browser.click(739, 180);
  await browser.trace(/ПРЕМАХВАНЕ НА ПРОЗОРЕЦ newGameWin/);
  const english = await browser.steadyCapture(menuBar);
  await openLanguageMenu(browser);
  await browser.screenshot(path.join(shots, "language-menu.png"));
  // Its German.
  await browser.click(291, 189);
  await browser.until("German in the stored profile",
                      async () => Object.values(await browser.storedProfile() ?? {}).includes("German"));
  assert.notEqual(await browser.steadyCapture(menuBar), english, "the menu bar still reads as before");
  await browser.screenshot(path.join(shots, "german-chosen.png"));
  assert.ok((await browser.open(`${site}?window=games`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  assert.notEqual(await browser.steadyCapture(menuBar), englishUnderWindow, "the reload is back in English");
  await browser.screenshot(path.join(shots, "german-chosen-after-reload.png"));
});

test("a language chosen in the Language menu and followed by a reload at once is kept", async (browser, site) => {
  const menuBar = kMenuBar;
  assert.ok((await browser.open(`${site}?window=games`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  await browser.click(739, 180);
  await browser.trace(/ПРЕМАХВАНЕ НА ПРОЗОРЕЦ newGameWin/);
  const english = await browser.steadyCapture(menuBar);
  await openLanguageMenu(browser);
  // Its German, and the reload as soon as the press has been taken.
  const [[x, y]] = (await browser.toPage([291, 189])).points;
  await browser.mouse("mouseMoved", x, y);
  await browser.mouse("mousePressed", x, y, 1);
  await browser.mouse("mouseReleased", x, y);
  assert.ok((await browser.open(`${site}?window=games`)).started);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  await browser.click(739, 180);
  await browser.trace(/ПРЕМАХВАНЕ НА ПРОЗОРЕЦ newGameWin/);
  assert.notEqual(await browser.steadyCapture(menuBar), english, "the reload is back in English");
  assert.equal((await browser.storedProfile())?.language, "German");
});

test("a choice from the Options menu, and the tab closed at once: the next tab keeps it", async (browser, site) => {
  // The next tab is opened first, so that this one is not the browser's last; this one is brought to the front.
  const next = await browser.openTab();
  const self = await targetOf(browser);
  await browser.client.Target.activateTarget({targetId: self});
  await openRoom(browser, site);
  await browser.until("the sound in the stored profile", async () => (await browser.storedProfile())?.zvuk === 1);
  await turnSoundOff(browser);
  await browser.client.Target.closeTarget({targetId: self});
  assert.ok((await next.open(`${site}?window=games`)).started);
  await next.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ newGameWin/);
  assert.equal((await next.storedProfile())?.zvuk, 0, "the sound is on again in the next tab");
});

test("a choice from the Options menu is stored as the page is hidden, and a page frozen then keeps it",
     async (browser, site) => {
  // Another tab of the page's own site, which reads what the browser stores; this one is brought to the front.
  const other = await browser.openTab();
  await other.call("Page.navigate", {url: `${site}manifest.json`});
  await other.until("the other tab on the page's site",
                    () => other.evaluate(`location.origin === ${JSON.stringify(new URL(site).origin)}`));
  const otherTarget = await targetOf(other);
  await browser.client.Target.activateTarget({targetId: await targetOf(browser)});
  await openRoom(browser, site);
  await browser.until("the sound in the stored profile", async () => (await browser.storedProfile())?.zvuk === 1);
  await turnSoundOff(browser);
  // The page's clock stops, so that none of its timers runs from now on, such as the one that stores the folder every
  // second. The other tab comes to the front at once, which hides this one; then this one is frozen, as a phone's
  // browser freezes a tab that it has hidden. What it wrote as it was hidden is read after.
  await browser.stopTime();
  await other.client.Target.activateTarget({targetId: otherTarget});
  await browser.until("the page to be hidden", () => browser.evaluate("document.visibilityState === 'hidden'"));
  await browser.call("Page.setWebLifecycleState", {state: "frozen"});
  try {
    assert.equal((await other.storedProfile())?.zvuk, 0, "the hidden page left the sound's choice unstored");
  } finally {
    // Shown and running again, whatever was read: a failure's screenshot waits for a frame of it.
    await browser.call("Page.setWebLifecycleState", {state: "active"});
    await browser.client.Target.activateTarget({targetId: await targetOf(browser)});
  }
});

test("a server that refuses the page's WebSocket is reported, and the room stays usable", async (browser, site) => {
  // The page's own server serves files only, so the default server refuses the upgrade.
  assert.ok((await browser.open(`${site}?window=lobby&username=anna&password=secret1`)).started);
  // The password serves the run, and is kept in neither the address bar nor the history.
  assert.equal(await browser.evaluate("location.search"), "?window=lobby&username=anna");
  await browser.trace(/Connecting to 127\.0\.0\.1:/);
  // The player is asked to try again, and nothing was sent into the socket that never opened.
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ YesNoError/);
  assert.ok(!browser.lines.some(line => /sendData: A\|/.test(line)), "the login went into a socket that never opened");
  assert.equal(browser.framesReceived, 0);
  await browser.steadyScreenshot(path.join(shots, "no-server.png"));
  // Its No.
  await browser.click(682, 430);
  await browser.trace(/ПРЕМАХВАНЕ НА ПРОЗОРЕЦ YesNoError/);
});

if (gameServer) {
  test("the game server serves the page, and answers it over its WebSocket", async browser => {
    const server = await startGameServer(gameServer, page);
    try {
      assert.ok((await browser.open(`${server.address}?window=lobby&username=anna&password=secret1`)).started);
      // No such user: the server says so.
      await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ ErrorWindow/);
      assert.ok(browser.framesReceived > 0, "the server sent nothing");
      await browser.screenshot(path.join(shots, "wrong-login.png"));
    } finally {
      server.stop();
    }
  });

  test("a game server that goes away is reported, and the login is offered again", async browser => {
    const server = await startGameServer(gameServer, page);
    try {
      assert.equal(await register(server.port, "anna", "secret1"), "0");
      assert.ok((await browser.open(`${server.address}?window=lobby&username=anna&password=secret1`)).started);
      await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ lobby/);
      const seen = browser.lines.length;
      server.stop();
      const since = pattern => () => browser.lines.slice(seen).find(line => pattern.test(line));
      await browser.until("the lost connection's box", since(/ДОБАВЯНЕ НА ПРОЗОРЕЦ ErrorWindow/));
      await browser.steadyScreenshot(path.join(shots, "server-gone.png"));
      // Its OK.
      await browser.click(640, 430);
      await browser.until("the login window", since(/ДОБАВЯНЕ НА ПРОЗОРЕЦ onlineGameWin/));
    } finally {
      server.stop();
    }
  });

  // Where the lobby's Create Table and the seat window's Start stand, in the windows' own units.
  const kCreateTable = {window: "lobby", at: [655, 42]};
  const kSeatsStart = {window: "selectPlayerWin", at: [315, 176]};
  // The top left corners of the name tags of the computers at the user's right and left, on the Belote table.
  const kOpponentsTags = [[608, 259], [110, 259]];

  test("on a phone's screen, the rating bars above the opponents' names at an online table are seen whole",
       async browser => {
    const server = await startGameServer(gameServer, page);
    // The page asks before it leaves a game in play for the next size's.
    browser.answerDialogs();
    try {
      // A phone's table shows a bar of three units in less than two of the screen's pixels: a small phone's and a
      // dense one's, at whole pixel ratios, where the window's pixels are the screen's.
      for (const [index, [width, height, ratio]] of [[360, 640, 1], [412, 915, 3]].entries()) {
        const name = `phone${index}`, password = "secret1";
        assert.equal(await register(server.port, name, password), "0");
        await browser.client.Emulation.setDeviceMetricsOverride({width, height, deviceScaleFactor: ratio,
                                                                 mobile: true});
        await browser.enableTouch();
        const query = new URLSearchParams({window: "lobby", onlinegame: "Belote 4 Players", lang: "English",
                                           username: name, password});
        assert.ok((await browser.open(`${server.address}?${query}`)).started);
        await browser.trace(/sendData: V\|Belote 4 Players/);
        // The user opens a table, and starts it alone: the computers take the other seats.
        await shown(browser, kCreateTable.window);
        await finger(browser).press(kCreateTable);
        await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ selectPlayerWin/);
        await shown(browser, kSeatsStart.window);
        await finger(browser).press(kSeatsStart);
        await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ NaddavaneBelotWindow|ИГРА: contract/);
        const {x, y, scale, table} = await browser.stage();
        // A point of the table, in the screen's pixels.
        const onScreen = ([across, down]) => [(x + (table.x + across * table.scale) * scale) * ratio,
                                              (y + (table.y + down * table.scale) * scale) * ratio];
        const pixelsPerUnit = table.scale * scale * ratio;
        // The bars as a screenshot shows them, once two in a row show them the same: what the rest of the table does
        // meanwhile, such as the player's time running, does not count.
        const bars = JSON.parse(await browser.steady("the rating bars", async () => {
          const png = await browser.screenshot(path.join(shots, `phone-ratings-${width}x${height}.png`));
          return JSON.stringify(await Promise.all(kOpponentsTags.map(tag => barAbove(png, tag))));
        }, 500));
        for (const [index, [left, top]] of kOpponentsTags.entries()) {
          const bar = bars[index];
          const seen = `the bar above the tag at (${left}, ${top}) at ${width} x ${height} x ${ratio}: ${
            JSON.stringify(bar)}`;
          assert.ok(bar.widest >= 0.9 * 50 * pixelsPerUnit, seen);
          assert.deepEqual(bar.colours, ["green", "red"], seen);
          assert.ok(bar.framed, seen);
        }
        async function barAbove(png, [left, top]) {
          const [fromX, fromY] = onScreen([left - 2, top - 10]).map(Math.floor);
          const [toX, toY] = onScreen([left + 54, top - 0.5]).map(Math.floor);
          // The bar: a track of pure green and red over its whole length, in rows with black rows above and below.
          return browser.inspectPixels(png, `({width, data}) => {
            const colour = (x, y) => [...data.subarray(4 * (y * width + x), 4 * (y * width + x) + 3)];
            const near = (seen, wanted) => seen.every((value, index) => Math.abs(value - wanted[index]) <= 8);
            const rows = [];
            for (let y = ${fromY}; y < ${toY}; ++y) {
              const track = [];
              for (let x = ${fromX}; x < ${toX}; ++x) {
                const seen = colour(x, y);
                if (near(seen, [0, 255, 0])) track.push([x, "green"]);
                else if (near(seen, [255, 0, 0])) track.push([x, "red"]);
              }
              rows.push({y, track});
            }
            const widest = Math.max(...rows.map(row => row.track.length));
            const trackRows = rows.filter(row => widest > 0 && row.track.length >= 0.9 * widest);
            const black = y => {
              const [first, last] = [trackRows[0].track[0][0], trackRows[0].track.at(-1)[0]];
              for (let x = first; x <= last; ++x) if (!near(colour(x, y), [0, 0, 0])) return false;
              return true;
            };
            return {
              widest, colours: [...new Set(rows.flatMap(row => row.track.map(([, colour]) => colour)))].sort(),
              framed: trackRows.length > 0 && black(trackRows[0].y - 1) && black(trackRows.at(-1).y + 1),
            };
          }`);
        }
      }
    } finally {
      server.stop();
    }
  });
}

test("a call's clip is fetched from the page's server when first heard, and the table goes on meanwhile",
     async (browser, site) => {
  const {Fetch, Page} = browser.client;
  // Which of the clips from the server start, by their address.
  await Page.addScriptToEvaluateOnNewDocument({source: `
    window.clipsStarted = [];
    (() => {
      const addressOf = new WeakMap();
      const fetchFrom = window.fetch;
      window.fetch = async (...args) => {
        const answer = await fetchFrom(...args);
        const read = answer.arrayBuffer.bind(answer);
        answer.arrayBuffer = async () => {
          const bytes = await read();
          addressOf.set(bytes, answer.url);
          return bytes;
        };
        return answer;
      };
      const decode = BaseAudioContext.prototype.decodeAudioData;
      BaseAudioContext.prototype.decodeAudioData = function(bytes, ...rest) {
        const address = addressOf.get(bytes);
        return decode.call(this, bytes, ...rest).then(clip => {
          if (address) addressOf.set(clip, address);
          return clip;
        });
      };
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function(...args) {
        if (addressOf.has(this.buffer)) clipsStarted.push(addressOf.get(this.buffer));
        return start.apply(this, args);
      };
    })();`});
  // Every voice clip is held on its way, until the table has shown that it does not wait for one. The service worker,
  // which would fetch the clips for the page out of this page's sight, stands aside.
  await browser.client.Network.setBypassServiceWorker({bypass: true});
  const held = [];
  let releasing = false;
  Fetch.requestPaused(request => {
    if (releasing) Fetch.continueRequest({requestId: request.requestId}).catch(() => {});
    else held.push(request);
  });
  await Fetch.enable({patterns: [{urlPattern: "*/velmora/Sound/*"}]});

  assert.ok((await browser.open(`${site}?pcgame=Belote,4`)).started);
  await browser.trace(/GameLoadComplete/);
  // Before the first press the page is silent, and fetches no clip: none by the frames and timers that follow.
  await browser.pastFrame();
  assert.equal(held.length, 0);
  // A press on the room beside the table. The computers' calls are heard; the user passes whenever he is asked.
  await browser.click(990, 560);
  const bidding = /(ДОБАВЯНЕ|ПРЕМАХВАНЕ) НА ПРОЗОРЕЦ NaddavaneBelotWindow/;
  const asked = () => browser.lines.map(line => line.match(bidding)?.[1]).filter(Boolean).at(-1) === "ДОБАВЯНЕ";
  const passWhenAsked = async () => {
    if (!asked()) return;
    await sleep(300);
    await browser.click(385, 421);
  };
  const call = await browser.until("a call's clip to be asked for", async () => {
    await passWhenAsked();
    return held[0];
  });
  assert.match(call.request.url, /\/velmora\/Sound\/English\/\d+\.mp3$/);
  // The bidding ends and the cards are dealt, with their sounds, while the clip is still on its way.
  const soundsBefore = await browser.evaluate("window.soundsStarted");
  await browser.until("the cards after the bidding", async () => {
    await passWhenAsked();
    return await browser.evaluate("window.soundsStarted") >= soundsBefore + 3;
  });
  assert.deepEqual(await browser.evaluate("window.clipsStarted"), []);

  releasing = true;
  for (const {requestId} of held) await Fetch.continueRequest({requestId});
  const started = await browser.until("a call's clip to start", async () => {
    const addresses = await browser.evaluate("window.clipsStarted");
    return addresses.length ? addresses : null;
  });
  assert.ok(started.some(address => address === call.request.url), JSON.stringify(started));
});

test("a whole Ludo game against the computer, thrown and moved by presses, ends in the winner's window",
     async (browser, site) => {
  assert.ok((await browser.open(`${site}?pcgame=Ludo`)).started);
  await browser.trace(/GameLoadComplete/);
  await browser.fetched();
  await browser.screenshot(path.join(shots, "ludo.png"));
  const {throws, moves, end, winner} = await playLudoGame(browser, mouse(browser), shots);
  console.log(`     the user threw ${throws} times and moved ${moves} times`);
  console.log(`     ${end}; ${winner}`);
});

test("the pointer shows the desktop's pictures, drawn by the browser", async (browser, site) => {
  const canvasCursor = () => browser.evaluate(`getComputedStyle(document.getElementById("screen")).cursor`);
  // The user passes at every bidding, and the pointer goes along his hand until a card may be played. The game waits
  // for him then, so that the page falls silent if none shows the hand.
  let hand = null, overWindow = null;
  // A new deal leaves the running one, which the page asks about.
  browser.answerDialogs(true);
  // Where the page has had the mouse's last move, in its pixels, in each deal's page.
  await browser.client.Page.addScriptToEvaluateOnNewDocument({source: `addEventListener("mousemove", event => {
    window.lastMouseMove = [event.clientX, event.clientY];
  }, true)`});
  const pointAlongTheHand = async () => {
    assert.ok((await browser.open(`${site}?pcgame=Belote,4`)).started);
    await browser.trace(/GameLoadComplete/);
    hand = null;
    await browser.until("a card of the hand to show the hand", async () => {
      const windows = (await browser.stage()).parts.map(part => part.name);
      if (windows.includes("NaddavaneBelotWindow")) {
        // While a window is open, the system's pointer, once the page has had the move and drawn what follows it.
        const [x, y] = (await browser.toPage([362, 400])).points[0];
        await browser.evaluate("window.lastMouseMove = null");
        await browser.mouse("mouseMoved", x, y);
        await browser.until(`the mouse's move to ${x}, ${y}`, () => browser.evaluate(
          `(([atX, atY]) => Math.abs(atX - ${x}) < 1 && Math.abs(atY - ${y}) < 1)(window.lastMouseMove ?? [])`));
        await browser.pastFrame();
        overWindow ??= await canvasCursor();
        await browser.click(362, 421);
      } else if (windows.includes("AnnouncementBelotWindow")) {
        await browser.key("Enter", "Enter", 13);
      } else {
        for (let x = 130; x <= 670 && !hand; x += 24) {
          await browser.mouse("mouseMoved", ...(await browser.toPage([x, 520])).points[0]);
          await sleep(30);
          const cursor = await canvasCursor();
          if (/HAND1/.test(cursor)) hand = cursor;
        }
      }
      return hand;
    });
  };
  // He is asked to bid unless the computers' calls end the bidding before his turn, with all trumps where nobody may
  // double: then the window closes by itself, perhaps before it is seen, and a new deal is started for it.
  for (let deal = 1; overWindow === null; ++deal) {
    assert.ok(deal <= 5, "no bidding window in five deals");
    await pointAlongTheHand();
    if (overWindow !== null) break;
    const play = followPlay(browser);
    play.follow();
    assert.equal(play.contract, 6, "the user was never asked to bid, and the contract is not all trumps");
  }
  // The picture of the desktop's cursor, with its hot spot, from the page's server.
  const [, address, hotSpot] = /url\("([^"]+)"\) (\d+ \d+)/.exec(hand) ?? [];
  assert.equal(hotSpot, "8 0", hand);
  assert.match(await browser.evaluate(`fetch("${address}").then(answer => answer.ok ? answer.text() : "")`), /<svg/);
  assert.ok(overWindow && !/url/.test(overWindow), `over the bidding window: ${overWindow}`);
  assert.ok(!browser.lines.some(line => /icons\/cursors/.test(line)), "a cursor's picture is missing");
});

// A case that fails leaves nothing behind: its browser and what it started end, and the next case runs. Every wait in a
// case gives up once the page falls silent; a case that keeps the page talking without ever getting anywhere is ended
// once the page has told DevTools kMostTold things. What a page tells follows what it does more than how long it takes:
// a whole game of Ludo tells about 2,000 things on an idle machine and on a busy one alike; a deal of Belote about
// 1,000 on an idle machine and 6,000 on a busy one, whose presses wait for the page's frames in more steps of its
// clock. The bound is fifty times the most that an idle machine sees.
const kMostTold = 100000;
const strays = [];
process.on("unhandledRejection", error => strays.push(error));

async function run(index, {name, body}) {
  const begun = Date.now(), mark = startedMark();
  longestSilence();
  let browser, backstop;
  try {
    browser = await Browser.start({width, height});
    await Promise.race([body(browser, site.address), new Promise((_, reject) => {
      backstop = setInterval(() => {
        if (browser.heard > kMostTold) reject(new Error(`still busy after the page told ${browser.heard} things`));
      }, 1000);
    })]);
    if (strays.length) throw strays.splice(0).at(0);
    console.log(`ok   ${name} (${Date.now() - begun} ms, quiet at most ${longestSilence()} ms, told ${
      browser.heard})`);
    return true;
  } catch (error) {
    console.log(`FAIL ${name}: ${error.stack}`);
    console.log((browser?.lines ?? []).slice(-30).map(line => `     | ${line}`).join("\n"));
    if (browser) {
      await settled(browser.screenshot(path.join(shots, `failed-${index}.png`)), "a screenshot", kQuiet,
                    () => browser.heard).catch(() => {});
    }
    return false;
  } finally {
    clearInterval(backstop);
    await browser?.stop();
    await endStartedSince(mark);
    strays.splice(0);
  }
}

let passed = 0, ran = 0, site;
try {
  site = await serve(page);
  for (const [index, entry] of cases.entries()) {
    if (!inShare(index)) continue;
    ++ran;
    if (await run(index, entry)) ++passed;
  }
} catch (error) {
  console.log(`FAIL the page's own server: ${error.stack}`);
} finally {
  site?.stop();
}
console.log(`${passed} passed, ${ran - passed} failed`);
process.exit(passed === ran ? 0 : 1);
