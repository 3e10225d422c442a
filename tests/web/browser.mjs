// Headless Chromium with the page, driven through the DevTools Protocol as a person would: presses, drags and keys.
//
// Waiting. A busy machine may run the page several times slower than an idle one, so no wait here gives up once a
// total stretch of wall time has passed: it gives up once what it watches has been quiet for `quiet` milliseconds
// (kQuiet unless given: a page that tells nothing for a minute has stopped).
//
//   until(what, test, quiet, progress)
//       Polls `test` until it gives a truthy value, and gives that. `what` names it, or is a function that does at the
//       time of giving up. `progress` is a function whose value changes whenever something happens (a count of lines,
//       say); without it the wait is quiet from its start. A `test` that does not answer counts as quiet too.
//   settled(promise, what, quiet, progress)
//       The promise, or a failure once it has been pending for `quiet` of silence.
//   browser.until(what, test, quiet), browser.trace(pattern, quiet)
//       The same, where anything that the page tells DevTools is progress: a trace line, a WebSocket frame, a file
//       fetched, a stretch of its virtual time passed.
//   browser.stopTime(), browser.passTime(ms), browser.traceInTime(pattern, ms)
//       The page's virtual time: what a case checks in it takes as long in the page's time on any machine, so such a
//       check is bounded in the page's milliseconds; `browser.pageTime` counts those that have passed.
//
// Every DevTools call, through `browser.call(method, params)` or `browser.client.Domain.method(params)`, fails once it
// has been pending for `quiet` of the page's silence. A screenshot lets stopped virtual time run on, a frame at a time,
// until it is drawn. What these helpers start ends with this process, however that ends; `endStartedSince` ends it
// sooner.

import CDP from "chrome-remote-interface";
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

/// The silence after which a wait gives up, in milliseconds of wall time.
export const kQuiet = 60000;
/// How long a fetch may stand with nothing arriving for it, no answer and no data, while the page's time waits on it.
const kFetchHangs = 15000;
/// How much of the page's time may pass, with its clock stopped, before a touch arrives. The clock is stopped only in
/// games against the computer, where no player's time for a move runs out.
const kTouchTime = 60000;

/// The longest silence that a wait sat through, since `longestSilence` was last asked, to tell how near a run came to
/// giving up.
let longestQuiet = 0;
export function longestSilence() {
  return [longestQuiet, longestQuiet = 0][0];
}

/// Follows `progress` for the stretches in which its value stays the same.
function silenceOf(progress) {
  let seen = progress(), since = Date.now();
  return () => {
    const now = progress();
    if (now !== seen) [seen, since] = [now, Date.now()];
    const quiet = Date.now() - since;
    longestQuiet = Math.max(longestQuiet, quiet);
    return quiet;
  };
}

export function settled(promise, what, quiet = kQuiet, progress = () => 0) {
  let timer;
  const silence = new Promise((_, reject) => {
    const quietFor = silenceOf(progress);
    timer = setInterval(() => {
      if (quietFor() <= quiet) return;
      reject(new Error(`no answer to ${typeof what === "function" ? what() : what} in ${quiet} ms of silence`));
    }, 100);
  });
  return Promise.race([promise, silence]).finally(() => clearInterval(timer));
}

export async function until(what, test, quiet = kQuiet, progress = () => 0) {
  const quietFor = silenceOf(progress);
  const named = () => (typeof what === "function" ? what() : what);
  for (;;) {
    const value = await settled(Promise.resolve().then(test), named(), quiet, progress);
    if (value) return value;
    if (quietFor() > quiet) throw new Error(`gave up waiting for ${named()}: nothing happened for ${quiet} ms`);
    await sleep(100);
  }
}

// What this process started: its children, each with the processes that it starts in turn (a group of its own), and
// their folders. They end with this process, however it ends; `endStartedSince` ends those that a case started, once
// it is over.
const started = new Set();
let startedCount = 0;
/// Signals the child's whole group; false once none of it is left.
const signalGroup = (child, signal) => {
  try {
    process.kill(-child.pid, signal);
    return true;
  } catch {
    return false;
  }
};
const endNow = ({child, folder}) => {
  if (child.pid) signalGroup(child, "SIGKILL");
  try {
    if (folder) fs.rmSync(folder, {recursive: true, force: true, maxRetries: 10});
  } catch (error) {
    console.log(`     (${folder} stays: ${error.message})`);
  }
};
process.on("exit", () => started.forEach(endNow));
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  process.on(signal, () => process.exit(128 + os.constants.signals[signal]));
}

/// A child that ends with this process, with a folder of its own, if any, that goes with it. `child.end()` asks it to
/// end, and makes it after `grace` milliseconds.
export function startOwned(program, args, options, folder) {
  const child = spawn(program, args, {...options, detached: true});
  const entry = {child, folder, order: ++startedCount};
  started.add(entry);
  // A program that could not be started tells so by an error.
  child.exited = new Promise(resolve => {
    child.on("exit", resolve);
    child.on("error", error => { child.failed = error; resolve(); });
  });
  const gone = async grace => {
    for (const end = Date.now() + grace; Date.now() < end; await sleep(50)) {
      if (!signalGroup(child, 0)) return true;
    }
    return false;
  };
  child.end = async (grace = 5000) => {
    if (child.pid && signalGroup(child, "SIGTERM") && !await gone(grace)) {
      signalGroup(child, "SIGKILL");
      await gone(grace);
    }
    endNow(entry);
    started.delete(entry);
  };
  return child;
}

/// A mark in what this process has started, for `endStartedSince`.
export const startedMark = () => startedCount;

/// Ends all that was started after `mark` and is still there: what a case that failed leaves behind.
export async function endStartedSince(mark) {
  await Promise.all([...started].filter(entry => entry.order > mark).map(({child}) => child.end()));
}

/// Lines of a child's stream, as they come, into `lines`.
export function collectLines(stream, lines) {
  let rest = "";
  stream.setEncoding("utf8");
  stream.on("data", chunk => {
    const parts = (rest + chunk).split("\n");
    rest = parts.pop();
    lines.push(...parts);
  });
}

/// Waits until what `clip` of a client's screen shows (a page's or the desktop program's `capture`) is no longer
/// `before`, and has then come to rest, two captures a quarter of a second apart the same: a menu that has slid open
/// or shut, say, so that a press finds its items where they stay.
export async function changedAndAtRest(client, clip, before, what) {
  const same = (one, other) => (Buffer.isBuffer(one) ? one.equals(other) : one === other);
  let last = before;
  await client.until(what, async () => {
    const now = await client.capture(clip);
    const resting = !same(now, before) && same(now, last);
    last = now;
    if (!resting) await sleep(250);
    return resting;
  });
}

/// What a place with a blinking text cursor shows, as `take` captures it (a page's or the desktop program's `capture`):
/// every look seen, once both looks of the blink are among them and a further capture shows none that is new. A busy
/// machine may draw the blink late or skip a turn of it, so that a count of captures a stretch of time apart may see
/// one look only, and hold it for the place's every look.
export async function blinkLooks(client, take, what = "a text cursor") {
  const seen = new Set();
  return client.until(`both looks of the blink of ${what}`, async () => {
    const now = await take();
    const look = Buffer.isBuffer(now) ? now.toString("base64") : now;
    const added = !seen.has(look);
    seen.add(look);
    return seen.size >= 2 && !added && [...seen];
  });
}

/// Presses a menu, or an item of one, by `press` (a tap or a click), and waits until what it opens or closes has slid
/// into place where `next`, a point in stage units, will be pressed: a strip through that point has changed and come to
/// rest.
export async function pressedAndAtRest(client, press, next, what) {
  const clip = {x: next[0] - 30, y: next[1] - 5, width: 100, height: 10};
  const before = await client.capture(clip);
  await press();
  await changedAndAtRest(client, clip, before, what);
}

/// Throws once `child` has ended: a wait for what it would do is over.
function aliveOr(child, what) {
  return () => {
    if (child.failed) throw new Error(`${what} could not be started: ${child.failed.message}`);
    if (child.exitCode !== null || child.signalCode !== null) {
      throw new Error(`${what} ended (${child.exitCode ?? child.signalCode})`);
    }
  };
}

/// The game server on free ports, with an accounts' file of its own; it also serves the page on its web port.
export async function startGameServer(program, folder) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-server-"));
  const child = startOwned(program, ["--port", "0", "--web-port", "0", "--web", folder, "--database",
                                     path.join(data, "accounts.sqlite")], {stdio: ["ignore", "pipe", "pipe"]}, data);
  const lines = [];
  collectLines(child.stdout, lines);
  collectLines(child.stderr, lines);
  const alive = aliveOr(child, "the game server");
  const portIn = pattern => () => alive() ?? lines.map(line => line.match(pattern)).find(Boolean)?.[1];
  const port = Number(await until("the game port", portIn(/Listening on \S+ port (\d+)/), kQuiet, () => lines.length));
  const webPort = Number(await until("the web port", portIn(/Listening on \S+ web port (\d+)/), kQuiet,
                                     () => lines.length));
  return {
    port, webPort, lines, address: `http://127.0.0.1:${webPort}/`,
    /// Ends the server at once; `ended` settles when it has gone.
    stop: () => { child.end(); },
    ended: () => child.end(),
  };
}

/// Registers an account over the wire, as the registration window does. Resolves to the server's answer code; fails
/// if the connection stays silent for `quiet`.
export function register(port, name, password, quiet = kQuiet) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, "127.0.0.1", () => {
      const fields = [name, "Tester", `${name}@example.org`, name, password, `test-${name}`, "456", "English",
                      "Bulgaria", "0"];
      socket.write(`I|${fields.join("|")}|`);
    });
    let answer = "";
    socket.setEncoding("utf8");
    socket.on("data", chunk => {
      answer += chunk;
      const code = answer.match(/^M\|(\d)\|/);
      if (code) {
        resolve(code[1]);
        socket.end();
      }
    });
    socket.on("error", reject);
    socket.on("close", () => reject(new Error(`the server closed the registration of ${name}: ${answer}`)));
    socket.setTimeout(quiet, () => {
      reject(new Error(`no answer to the registration of ${name}`));
      socket.destroy();
    });
  });
}

/// Serves `folder` over http on loopback, on a port that the server takes itself: one chosen beforehand may have been
/// taken meanwhile by any other program's connection.
export async function serve(folder) {
  const server = startOwned("python3",
                            ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder],
                            {stdio: ["ignore", "pipe", "pipe"]});
  const lines = [];
  collectLines(server.stdout, lines);
  collectLines(server.stderr, lines);
  const alive = aliveOr(server, "the page's server");
  const port = await until("the page's server", () => {
    try {
      return alive() ?? lines.map(line => line.match(/^Serving HTTP on \S+ port (\d+)/)).find(Boolean)?.[1];
    } catch (error) {
      throw new Error(`${error.message}: ${lines.join("\n")}`);
    }
  }, kQuiet, () => lines.length);
  return {address: `http://127.0.0.1:${port}/`, stop: () => { server.end(); }};
}

// Presses and captures take stage units: the page's pixels at 1280 x 800, the size at which the cases are written. At
// any other size the program's stage follows the page, and what lies on it moves with it: the room, the table and the
// bars stay at the top left, a window centred on the stage stays centred, and the chat bar stays at the lower edge.
// The program tells where its stage stands in the page and where those parts are (velmoraStage()); a point moves with
// the part that it would lie on at 1280 x 800, and with the room elsewhere.
export const stageUnits = {width: 1280, height: 800};

/// How far a part has moved, in stage pixels, from where it would stand on a stage of stage units.
export function shiftOf(part, stage) {
  const near = (a, b) => Math.abs(a - b) <= 1;
  const centredAcross = near(part.x + part.width / 2, stage.width / 2);
  const centredDown = near(part.y + part.height / 2, stage.height / 2);
  const atFoot = near(part.y + part.height, stage.height);
  return [centredAcross ? (stage.width - stageUnits.width) / 2 : 0,
          centredDown ? (stage.height - stageUnits.height) / 2 : atFoot ? stage.height - stageUnits.height : 0];
}

/// The shift of the topmost part that a point in stage units lies on.
function shiftAt(stage, [x, y]) {
  for (const part of [...stage.parts].reverse()) {
    const [across, down] = shiftOf(part, stage);
    const left = part.x - across, top = part.y - down;
    if (x >= left && x < left + part.width && y >= top && y < top + part.height) return [across, down];
  }
  return [0, 0];
}

const kAndroid = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 " +
                 "Mobile Safari/537.36";

export class Browser {
  static async start({width = 1280, height = 800} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-chromium-"));
    // Chromium takes a free port for DevTools, and names it in the profile.
    const flags = [
      "--headless", "--disable-gpu", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", `--user-data-dir=${profile}`, "--remote-debugging-port=0",
      `--window-size=${width},${height}`, "about:blank",
    ];
    if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
    const chromium = startOwned(process.env.CHROMIUM || "chromium", flags, {stdio: "ignore"}, profile);
    const browser = new Browser(chromium, profile);
    try {
      const alive = aliveOr(chromium, "Chromium");
      const port = await until("Chromium's DevTools port", () => {
        alive();
        const named = path.join(profile, "DevToolsActivePort");
        return fs.existsSync(named) && Number(fs.readFileSync(named, "utf8").split("\n")[0]);
      });
      const client = await until("Chromium's DevTools", () => alive() ?? CDP({port}).catch(() => null));
      await browser.attach(client, width, height);
    } catch (error) {
      await browser.stop();
      throw error;
    }
    return browser;
  }

  constructor(chromium, profile) {
    this.chromium = chromium;
    this.profile = profile;
    this.lines = [];
    /// Counts what the page has told DevTools: its progress, for the waits on it.
    this.heard = 0;
    /// The milliseconds of the page's virtual time that `passTime` has let pass.
    this.pageTime = 0;
    this.timeStopped = false;
    this.framesMarked = 0;
    this.alive = aliveOr(chromium, "Chromium");
  }

  /// Waits on the page, for as long as it keeps telling DevTools something: see the top of this file.
  async until(what, test, quiet = kQuiet) {
    return until(what, () => this.alive() ?? test(), quiet, () => this.heard);
  }

  /// A DevTools call that fails once the page has been quiet for `quiet` while it is pending.
  async call(method, params = {}, quiet = kQuiet) {
    return this.client.send(method, params, quiet);
  }

  async attach(client, width, height) {
    this.client = client;
    // Each call through the client's domains comes here: none may wait for ever.
    const send = client.send.bind(client);
    client.send = (method, params, ...rest) => {
      const quiet = rest.find(value => typeof value === "number") ?? kQuiet;
      const passed = rest.filter(value => typeof value === "string" || typeof value === "function");
      if (passed.some(value => typeof value === "function")) return send(method, params, ...passed);
      return settled(send(method, params, ...passed), `DevTools' ${method}`, quiet, () => this.heard);
    };
    client.on("event", () => ++this.heard);
    const {Page, Runtime, Emulation} = client;
    Runtime.consoleAPICalled(({args}) => {
      this.lines.push(args.map(arg => arg.value ?? arg.description).join(" "));
    });
    Runtime.exceptionThrown(({exceptionDetails}) => {
      this.lines.push(`exception: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    });
    this.framesReceived = 0;
    client.Network.webSocketFrameReceived(() => ++this.framesReceived);
    client.Emulation.virtualTimeBudgetExpired(() => this.timePassed?.());
    this.fetching = new Map();
    this.lastFetched = Date.now();
    // Each fetch that has not ended, by its address, and whether its answer has begun to arrive: a fetch that holds the
    // page's time names both. `fetchSince` tells when it was begun, or when its answer or a piece of it last arrived.
    this.fetchSince = new Map();
    client.Network.requestWillBeSent(({requestId, request}) => {
      this.fetching.set(requestId, request.url);
      this.fetchSince.set(requestId, Date.now());
    });
    client.Network.responseReceived(({requestId, response}) => {
      if (this.fetching.has(requestId)) {
        this.fetching.set(requestId, `${response.url}, answered ${response.status}${
          response.fromServiceWorker ? " by the service worker" : ""}`);
        this.fetchSince.set(requestId, Date.now());
      }
    });
    // A slow fetch that is answered, a piece at a time, is not one that hangs: it counts from what arrived last.
    client.Network.dataReceived(({requestId}) => {
      if (this.fetchSince.has(requestId)) this.fetchSince.set(requestId, Date.now());
    });
    for (const end of [client.Network.loadingFinished, client.Network.loadingFailed]) {
      end(({requestId}) => {
        this.fetching.delete(requestId);
        this.fetchSince.delete(requestId);
        this.lastFetched = Date.now();
      });
    }
    await client.Network.enable();
    await Page.enable();
    await Runtime.enable();
    await Emulation.setDeviceMetricsOverride({width, height, deviceScaleFactor: 1, mobile: false});
    // The program's traces, to follow what it does, and a count of the sounds that start.
    await Page.addScriptToEvaluateOnNewDocument({
      source: `window.velmoraEnvironment = {QT_LOGGING_RULES: "velmora.debug=true"};
               window.soundsStarted = 0;
               (() => {
                 const start = AudioBufferSourceNode.prototype.start;
                 AudioBufferSourceNode.prototype.start = function(...args) {
                   ++window.soundsStarted;
                   return start.apply(this, args);
                 };
               })();`,
    });
  }

  /// Ends Chromium, its children and its profile, whatever state the page is in.
  async stop() {
    await settled(this.client?.close() ?? Promise.resolve(), "closing DevTools", 5000).catch(() => {});
    await this.chromium.end();
  }

  async evaluate(expression) {
    const {result, exceptionDetails} = await this.client.Runtime.evaluate({expression, awaitPromise: true,
                                                                           returnByValue: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  /// Opens the page, and waits until the program's first window shows, or the page says why not.
  async open(address) {
    this.lines = [];
    const started = Date.now();
    await this.client.Page.navigate({url: address});
    await this.until("the page", () => this.evaluate("document.readyState === 'complete'"));
    const state = await this.until("the program to start or to say why not", async () => {
      const cover = await this.evaluate(`(() => {
        const cover = document.getElementById("cover");
        if (cover.hidden) return {started: true};
        const offered = [...document.querySelectorAll("#actions button")].filter(b => !b.hidden).map(b => b.id);
        return offered.length ? {message: document.getElementById("message").textContent, offered} : null;
      })()`);
      return cover;
    });
    state.milliseconds = Date.now() - started;
    return state;
  }

  /// Waits for a trace line that matches, from those since the page was opened.
  async trace(pattern, quiet = kQuiet) {
    return this.until(`a trace line ${pattern}`, () => this.lines.find(line => pattern.test(line)), quiet);
  }

  /// Where the program's stage stands in the page, with the parts that move with its size; null before it shows.
  async stage() {
    return this.evaluate("typeof window.velmoraStage === 'function' ? window.velmoraStage() : null");
  }

  /// Turns points in stage units into the page's pixels, each moved with the part under the first: a drag keeps to
  /// what it took hold of. Also gives the page's pixels per stage unit.
  async toPage(...points) {
    const stage = await this.stage();
    if (!stage) return {points, scale: 1};
    const [across, down] = shiftAt(stage, points[0]);
    return {points: points.map(([x, y]) => [stage.x + (x + across) * stage.scale, stage.y + (y + down) * stage.scale]),
            scale: stage.scale};
  }

  /// A part of the page, given in stage units, as PNG bytes, to compare what it shows. It moves with the part under
  /// its middle.
  async capture(clip) {
    const {points: [[x, y]], scale} = await this.toPage([clip.x + clip.width / 2, clip.y + clip.height / 2]);
    const [width, height] = [clip.width * scale, clip.height * scale];
    const {data} = await this.drawn(this.client.Page.captureScreenshot(
      {format: "png", clip: {x: x - width / 2, y: y - height / 2, width, height, scale: 1}}));
    return data;
  }

  /// `capture`, once two in a row a quarter of a second apart show the same: what a fade or a picture that came late
  /// still changes there has come to rest.
  async steadyCapture(clip) {
    return this.steady("a part of the page", () => this.capture(clip), 250);
  }

  /// `screenshot` to `file`, once two in a row a second apart show the same.
  async steadyScreenshot(file) {
    return this.steady("the page", () => this.screenshot(file), 1000);
  }

  /// What `take` gives once two in a row, `pause` milliseconds apart, are the same.
  async steady(what, take, pause) {
    let last = await take();
    return this.until(`${what} to come to rest`, async () => {
      await sleep(pause);
      const next = await take();
      if (next === last) return next;
      last = next;
      return null;
    });
  }

  /// A screenshot waits for the browser's next frame, which comes only as the page's time passes: with its clock
  /// stopped, lets it run on in a frame's steps until `answer` has come.
  async drawn(answer) {
    let done = false;
    answer.then(() => { done = true; }, () => { done = true; });
    while (this.timeStopped && !done) await this.passTime(16);
    return answer;
  }

  /// Once the page has begun `count` frames since the call, so that what it had taken in before, a key, a press or a
  /// message, has been drawn; with its clock stopped, once as many frames of its time have passed.
  async framesDrawn(count = 2) {
    if (this.timeStopped) return this.passTime(16 * count);
    await this.evaluate(`new Promise(resolve => {
      let left = ${count};
      const next = () => (--left > 0 ? requestAnimationFrame(next) : resolve(true));
      requestAnimationFrame(next);
    })`);
  }

  /// The whole page, as it shows at its own size, in the screen's own pixels. Gives the PNG, in base64.
  async screenshot(file) {
    const {data} = await this.drawn(this.client.Page.captureScreenshot({format: "png"}));
    fs.mkdirSync(path.dirname(file), {recursive: true});
    fs.writeFileSync(file, Buffer.from(data, "base64"));
    return data;
  }

  /// Reads a screenshot's pixels in the page itself: `inspect`, the source of a function, gets them as ImageData
  /// (red, green, blue and alpha of each pixel, row by row), and its answer is given.
  async inspectPixels(png, inspect) {
    return this.evaluate(`(async () => {
      const bytes = Uint8Array.from(atob(${JSON.stringify(png)}), character => character.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], {type: "image/png"}),
                                              {colorSpaceConversion: "none", premultiplyAlpha: "none"});
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext("2d");
      context.drawImage(picture, 0, 0);
      return (${inspect})(context.getImageData(0, 0, picture.width, picture.height));
    })()`);
  }

  async mouse(type, x, y, buttons = 0) {
    await this.client.Input.dispatchMouseEvent({type, x, y, button: type === "mouseMoved" ? "none" : "left",
                                                buttons, clickCount: 1});
  }

  /// A press of the mouse at a point of the page, in its pixels.
  async press(x, y) {
    await this.mouse("mouseMoved", x, y);
    await this.mouse("mousePressed", x, y, 1);
    await sleep(60);
    await this.mouse("mouseReleased", x, y);
    await sleep(150);
  }

  /// Two quick presses at one point of the page, as the table counts a double press.
  async doublePress(x, y) {
    await this.mouse("mouseMoved", x, y);
    for (let press = 0; press < 2; ++press) {
      await this.mouse("mousePressed", x, y, 1);
      await sleep(30);
      await this.mouse("mouseReleased", x, y);
      await sleep(40);
    }
    await sleep(150);
  }

  /// A press at a point in stage units.
  async click(unitsX, unitsY) {
    await this.press(...(await this.toPage([unitsX, unitsY])).points[0]);
  }

  /// Two quick presses at one point in stage units.
  async doubleClick(unitsX, unitsY) {
    await this.doublePress(...(await this.toPage([unitsX, unitsY])).points[0]);
  }

  /// From one point in stage units to another.
  async drag(start, end, steps = 12) {
    const {points: [from, to]} = await this.toPage(start, end);
    await this.mouse("mouseMoved", ...from);
    await this.mouse("mousePressed", ...from, 1);
    for (let step = 1; step <= steps; ++step) {
      const x = from[0] + (to[0] - from[0]) * step / steps;
      const y = from[1] + (to[1] - from[1]) * step / steps;
      await this.mouse("mouseMoved", x, y, 1);
      await sleep(20);
    }
    await this.mouse("mouseReleased", ...to);
    await sleep(150);
  }

  /// Where the chat bar's history, its input field and a point in that field stand, in stage units.
  async chatBar() {
    const stage = await this.until("the chat bar", async () => {
      const stage = await this.stage();
      return stage?.parts.some(part => part.name === "chat") && stage;
    });
    // The bar stands where the stage puts it; a point in stage units is moved with the part under it. On a narrow
    // stage the whole bar is shrunk, its height of 83 with it.
    const bar = stage.parts.find(part => part.name === "chat");
    const [across, down] = shiftOf(bar, stage);
    const [x, y] = [bar.x - across, bar.y - down];
    const unit = bar.height / 83;
    const box = (left, top, width, height) => ({x: x + left * unit, y: y + top * unit, width: width * unit,
                                                height: height * unit});
    return {history: box(5, 5, 540, 50), field: box(5, 59, 500, 20), input: [x + 100 * unit, y + 69 * unit]};
  }

  /// A point of a window's content, in the page's pixels. A window's content starts below its title bar, and the window
  /// is scaled as a whole.
  async inWindow(name, contentWidth, contentHeight, [x, y]) {
    const stage = await this.until(`the window ${name}`, async () => {
      const stage = await this.stage();
      return stage?.parts.some(part => part.name === name) && stage;
    });
    const window = stage.parts.find(part => part.name === name);
    const scale = window.width / contentWidth;
    const title = window.height - contentHeight * scale;
    return [stage.x + (window.x + x * scale) * stage.scale, stage.y + (window.y + title + y * scale) * stage.scale];
  }

  /// The page's element that has the browser's focus, with what it holds.
  async focused() {
    return this.evaluate(`(() => {
      const element = document.activeElement;
      return {tag: element?.tagName, id: element?.id, type: element?.type, value: element?.value};
    })()`);
  }

  /// Waits until the page's own text element, which a field's typing goes through, has the browser's focus; gives it.
  async typingFocused(what, quiet = kQuiet) {
    return this.until(`the text element to take the focus ${what}`, async () => {
      const element = await this.focused();
      return element.tag === "INPUT" && element.id === "typing" && element;
    }, quiet);
  }

  /// Gathers what reaches the page from the server from now on; gives a function that tells all of it so far.
  hearServer() {
    let text = "";
    this.client.Network.webSocketFrameReceived(({response}) => {
      text += response.opcode === 2 ? Buffer.from(response.payloadData, "base64").toString("utf8")
                                    : response.payloadData;
    });
    return () => text;
  }

  /// Types a text into whatever has the focus, one character at a time, as a keyboard of that script would.
  async typeText(text) {
    for (const character of text) {
      await this.client.Input.dispatchKeyEvent({type: "keyDown", key: character, text: character,
                                                unmodifiedText: character});
      await this.client.Input.dispatchKeyEvent({type: "keyUp", key: character});
      await sleep(40);
    }
  }

  async key(key, code = key, keyCode = 0) {
    await this.client.Input.dispatchKeyEvent({type: "keyDown", key, code, windowsVirtualKeyCode: keyCode});
    await this.client.Input.dispatchKeyEvent({type: "keyUp", key, code, windowsVirtualKeyCode: keyCode});
    await sleep(80);
  }

  /// Waits until the page has had all that it fetched for `quiet` milliseconds. Its pictures load in the background
  /// once it has started, and each one draws its windows again.
  async fetched(quiet = 500, silence = kQuiet) {
    await this.until("the page's files", () => !this.fetching.size && Date.now() - this.lastFetched > quiet, silence);
  }

  /// `framesDrawn`, and then until the page has run the timers that fall due up to `milliseconds` of its clock after
  /// them, and DevTools has heard of every fetch that the page began by then: what the page was given before the call
  /// (a line from the server, a key, a press) has been drawn, and all that it asked for in answer, by a frame or by a
  /// timer due by then, is known. A fetch of the test's own, begun last, marks the point, for DevTools hears of the
  /// page's fetches in the order in which they began; it asks for no file (HEAD), and so the service worker lets it by
  /// and keeps nothing of it. With the page's clock running.
  async pastFrame(milliseconds = 0) {
    const mark = `velmora-frame-${++this.framesMarked}`;
    let begun = false;
    const off = this.client.Network.requestWillBeSent(({request}) => { begun ||= request.url.endsWith(mark); });
    try {
      await this.framesDrawn();
      await this.evaluate(`new Promise(done => setTimeout(() => {
        fetch("manifest.json?${mark}", {method: "HEAD", cache: "no-store"}).catch(() => {});
        done();
      }, ${milliseconds}))`);
      await this.until(`the page's fetch ${mark}`, () => begun);
    } finally {
      off();
    }
  }

  /// Stops the page's clock: from now on its time passes only in `passTime`. The program answers a press or a key as
  /// it would at that moment; a mouse's move, like a touch, reaches the page only with a frame, as its time passes.
  async stopTime() {
    // While the page's time waits on a fetch, Chromium now and then leaves one that the page's service worker answers
    // pending for good, and the page's time with it. What runs in the page's own time fetches from the server itself.
    await this.client.Network.setBypassServiceWorker({bypass: true});
    await this.client.Emulation.setVirtualTimePolicy({policy: "pause"});
    this.timeStopped = true;
  }

  /// Lets the page's clock run on by `milliseconds` and stops it again. Its timers fire as soon as the page has done
  /// what came before them, so that what takes seconds on the page passes in a moment of real time.
  async passTime(milliseconds) {
    const passed = new Promise(resolve => { this.timePassed = resolve; });
    await this.client.Emulation.setVirtualTimePolicy({policy: "pauseIfNetworkFetchesPending", budget: milliseconds,
                                                      maxVirtualTimeTaskStarvationCount: 1000});
    // The page's time stands still while it fetches something. Chromium now and then leaves a fetch pending for good
    // with no answer begun, also one from the server itself; once nothing has arrived for one for kFetchHangs, the
    // page's time passes this budget again without waiting for fetches, so that it passes at all.
    const fetching = () => [...this.fetching.values()].join("; ");
    const hangs = setInterval(() => {
      const oldest = Math.min(...this.fetchSince.values());
      if (Date.now() - oldest < kFetchHangs) return;
      clearInterval(hangs);
      this.lines.push(`(a fetch hangs, and the page's time passes without it: ${fetching()})`);
      this.client.Emulation.setVirtualTimePolicy({policy: "advance", budget: milliseconds,
                                                  maxVirtualTimeTaskStarvationCount: 1000}).catch(() => {});
    }, 500);
    try {
      await settled(passed, () => `${milliseconds} ms of the page's time (fetching ${fetching()})`, kQuiet,
                    () => this.heard);
    } finally {
      clearInterval(hangs);
    }
    this.pageTime += milliseconds;
  }

  /// With the clock stopped: a screenshot once the page has drawn what it shows.
  async screenshotInTime(file) {
    await this.passTime(100);
    await this.screenshot(file);
  }

  /// With the clock stopped: lets it run in steps until a trace line matches, from the `from`th since the page was
  /// opened.
  async traceInTime(pattern, milliseconds = 60000, from = 0, step = 250) {
    for (let passed = 0;; passed += step) {
      const line = this.lines.slice(from).find(line => pattern.test(line));
      if (line) return line;
      if (passed >= milliseconds) {
        throw new Error(`no trace line ${pattern} within ${milliseconds} ms of the page's time`);
      }
      await this.passTime(step);
    }
  }

  /// Answers the browser's own questions, such as "leave this page?", with `accept`; `this.dialogs` lists the kind of
  /// each one asked.
  answerDialogs(accept = true) {
    this.dialogs = [];
    this.client.Page.javascriptDialogOpening(({type}) => {
      this.dialogs.push(type);
      this.client.Page.handleJavaScriptDialog({accept}).catch(() => {});
    });
  }

  /// Takes the page off the network, or puts it back: the page and its service worker, which fetches for it.
  async setOffline(offline) {
    await this.setNetwork(offline ? {offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1} : null);
  }

  /// The page and its service worker, if it has one yet, fetch as over the network of these conditions
  /// (`Network.emulateNetworkConditions`), or as they would with none. A worker's conditions last as long as the
  /// connection to it, which is kept until the next call.
  async setNetwork(conditions) {
    await this.client.Network.emulateNetworkConditions(
      conditions ?? {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    for (const worker of this.workers ?? []) await worker.close().catch(() => {});
    this.workers = [];
    if (!conditions) return;
    const {host, port} = this.client;
    for (const target of (await CDP.List({host, port})).filter(target => target.type === "service_worker")) {
      const worker = await CDP({host, port, target});
      this.workers.push(worker);
      await worker.Network.enable();
      await worker.Network.emulateNetworkConditions(conditions);
    }
  }

  /// Whether a service worker serves the page, with the page's program in its cache.
  async servedOffline() {
    return this.evaluate(`(async () => {
      if (!navigator.serviceWorker?.controller) return false;
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        const kept = await Promise.all(["./", "velmora.js", "velmora.wasm", "velmora.data"]
          .map(file => cache.match(file, {ignoreVary: true})));
        if (kept.every(Boolean)) return true;
      }
      return false;
    })()`);
  }

  /// The profile as the browser stores it, parsed; null if none is stored.
  async storedProfile() {
    return this.evaluate(`new Promise(resolve => {
      const request = indexedDB.open("/home/web_user/.local/share/velmora");
      request.onerror = () => resolve(null);
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
        const read = db.transaction("FILE_DATA").objectStore("FILE_DATA")
          .get("/home/web_user/.local/share/velmora/velmora-games.json");
        read.onsuccess = () => resolve(read.result ? JSON.parse(new TextDecoder().decode(read.result.contents)) : null);
        read.onerror = () => resolve(null);
      };
    })`);
  }

  /// Another tab of this browser, with the same storage, driven as this one is. Its stop closes that tab alone.
  async openTab({width = 1280, height = 800} = {}) {
    const {port} = this.client;
    const target = await CDP.New({port});
    const tab = new Browser(this.chromium, this.profile);
    await tab.attach(await CDP({port, target}), width, height);
    tab.stop = async () => {
      await tab.client.close().catch(() => {});
      await CDP.Close({port, id: target.id}).catch(() => {});
    };
    return tab;
  }

  /// Makes the page a touch screen, whose main pointer is a finger, from the next page opened on.
  async enableTouch() {
    await this.client.Emulation.setTouchEmulationEnabled({enabled: true, maxTouchPoints: 5});
  }

  /// Makes the page a phone's of that size and pixel ratio, by touch, as an Android browser tells itself, from the
  /// next page opened on.
  async asPhone({width, height, ratio = 1}) {
    await this.client.Emulation.setUserAgentOverride({userAgent: kAndroid, platform: "Linux armv8l"});
    await this.client.Emulation.setDeviceMetricsOverride({width, height, deviceScaleFactor: ratio, mobile: true});
    await this.enableTouch();
  }

  /// One finger down, moved or lifted, at a point of the page. A touch arrives with the page's next frame, so with its
  /// clock stopped, the clock runs on a frame at a time until it has arrived: on a busy machine many frames of the
  /// page's time may pass first, and a touch that waits with the clock stopped never arrives. A running clock is left
  /// alone: passing time by a budget would stop it when the budget is spent, and the page's timers, also those that
  /// take in what the server sends, with it for good.
  async touch(type, x, y) {
    let arrived = false;
    const sent = this.client.Input.dispatchTouchEvent({type, touchPoints: type === "touchEnd" ? [] : [{x, y}]})
      .then(() => { arrived = true; });
    await Promise.race([sent, sleep(300)]);
    // A frame at a time at first; then in longer steps, in which the page does more, and so is at it for longer when
    // the browser's next frame comes.
    let passed = 0;
    for (let step = 0; this.timeStopped && !arrived; ++step) {
      if (passed >= kTouchTime) throw new Error(`a ${type} did not arrive in ${passed} ms of the page's time`);
      const milliseconds = step < 50 ? 16 : 100;
      await this.passTime(milliseconds);
      passed += milliseconds;
    }
    if (passed > 800) this.lines.push(`(a ${type} arrived after ${passed} ms of the page's time)`);
    await sent;
  }

  /// A tap at a point of the page.
  async tap(x, y) {
    await this.touch("touchStart", x, y);
    await sleep(60);
    await this.touch("touchEnd", x, y);
    await sleep(150);
  }

  /// A tap at a point in stage units.
  async tapAt(unitsX, unitsY) {
    await this.tap(...(await this.toPage([unitsX, unitsY])).points[0]);
  }

  /// Two quick taps at one point of the page, as the table counts a double press.
  async doubleTap(x, y) {
    for (let tap = 0; tap < 2; ++tap) {
      await this.touch("touchStart", x, y);
      await sleep(30);
      await this.touch("touchEnd", x, y);
      await sleep(40);
    }
    await sleep(150);
  }

  /// A finger drawn from one point of the page to another.
  async touchDrag(from, to, steps = 12) {
    await this.touch("touchStart", ...from);
    for (let step = 1; step <= steps; ++step) {
      await this.touch("touchMove", from[0] + (to[0] - from[0]) * step / steps, from[1] + (to[1] - from[1]) * step / steps);
      await sleep(20);
    }
    await this.touch("touchEnd", ...to);
    await sleep(150);
  }
}

/// Whether this process runs a file's case at `index` in its list: with VELMORA_WEB_SHARD=k/n, the k-th of every n
/// (from 1), so that one file's cases may run in n processes side by side; every case otherwise.
export function inShare(index) {
  const share = process.env.VELMORA_WEB_SHARD;
  if (!share) return true;
  const [k, n] = share.split("/").map(Number);
  if (!(Number.isInteger(k) && Number.isInteger(n) && k >= 1 && k <= n)) {
    throw new Error(`VELMORA_WEB_SHARD=${share} is no k/n`);
  }
  return index % n === k - 1;
}

/// A file's cases, added by `test(name, body)`; VELMORA_WEB_CASES=text keeps only those whose names contain that text.
export function caseList() {
  const only = process.env.VELMORA_WEB_CASES;
  const cases = [];
  return {cases, test: (name, body) => { if (!only || name.includes(only)) cases.push({name, body}); }};
}

/// The game servers that a file's cases start, by `startServer(folder)`, into `servers`, whose lines a failure shows.
export function gameServers(program, page) {
  const servers = [];
  return {
    servers,
    startServer: async (folder = page) => {
      const server = await startGameServer(program, folder);
      servers.push(server);
      return server;
    },
  };
}

/// Runs a file's cases in turn. Each starts the browsers it needs through `browsers.start(size)`, and its game servers
/// into `servers`; a failure shows their last lines and a screenshot of each page. Ends the process, with 0 only if
/// every case passed.
export async function runCases(cases, {shots, label, servers}) {
  let failed = 0, ran = 0;
  for (const [number, {name, body}] of cases.entries()) {
    if (!inShare(number)) continue;
    ++ran;
    const started = Date.now();
    longestSilence();
    const open = [];
    const browsers = {start: async (size = {width: 1280, height: 800}) => {
      const browser = await Browser.start(size);
      open.push(browser);
      return browser;
    }};
    try {
      await body(browsers);
      console.log(`ok   ${name} (${Date.now() - started} ms, quiet at most ${longestSilence()} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${name}: ${error.stack}`);
      for (const [index, browser] of open.entries()) {
        console.log(browser.lines.slice(-30).map(line => `     ${index}| ${line}`).join("\n"));
        await browser.screenshot(path.join(shots, `failed-${label}-${number}-${index}.png`)).catch(() => {});
      }
      for (const server of servers) console.log(server.lines.slice(-20).map(line => `     s| ${line}`).join("\n"));
    } finally {
      for (const browser of open) await browser.stop();
      servers.length = 0;
    }
  }
  console.log(failed ? `${failed} of ${ran} failed` : `all ${ran} passed`);
  process.exit(failed ? 1 : 0);
}

// Where a person presses in the lobby and in the seat window, in stage units, in the page at the browser's 1280 x 800
// and in the desktop program's window of that size, which shows the page's stage as the browser does: the windows stand
// in the middle. The page knows where each of its windows stands; the desktop's presses say which lie on one.
export const kLobby = {create: [915, 162], join: [915, 200], firstTable: [368, 325]};
export const kSeatWindowStart = [765, 476];

/// In the lobby of Schnapsen, the host makes a table, the guest asks for its seat once the table shows in his lobby,
/// and the host starts the game; it ends when both hold their cards. Either client is a page or the desktop program
/// (whose presses land on a window, not on the table); `progress` counts what tells that the wait is not in vain, what
/// both clients trace and what the pages hear unless given.
export async function seatAtSchnapsen(clients, host, guest, {progress} = {}) {
  const onWindow = {onWindow: true};
  const heard = progress ?? (() => [clients[host], clients[guest]]
    .reduce((sum, client) => sum + client.lines.length + (client.heard ?? 0), 0));
  await clients[host].click(...kLobby.create, onWindow);
  await clients[host].trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ selectPlayerWin/);
  await until("the guest to ask for the seat", async () => {
    await clients[guest].click(...kLobby.firstTable, onWindow);
    await sleep(400);
    await clients[guest].click(...kLobby.join, onWindow);
    return clients[guest].lines.find(line => line.endsWith(`sendData: O${host}|`));
  }, kQuiet, heard);
  // The seat window takes the guest in as it traces his request, and so has him seated for the press that follows.
  await clients[host].trace(new RegExp(`${guest} asks for a seat at the table`));
  await clients[host].click(...kSeatWindowStart, onWindow);
  for (const client of [clients[host], clients[guest]]) await client.trace(/Santase: \S+ holds/);
  await pauseAtSchnapsen(clients, {progress: heard});
}

/// The pause button of a Schnapsen table, in the table's own units.
const kSchnapsenPause = [689, 488];

/// Where a table stands on a stage of stage units: below the menu bar, at the left.
const kTableOnStage = [0, 60];

/// Presses a point of a Schnapsen table, given in its own units, in a client: in a page where its stage says that the
/// table stands, by a tap on a touch screen; in the desktop program, in the web page's shape, where a stage of stage
/// units has it.
async function pressOnTable(client, [x, y]) {
  if (!client.stage) return client.click(x + kTableOnStage[0], y + kTableOnStage[1]);
  const stage = await client.stage();
  const point = [stage.x + (stage.table.x + x * stage.table.scale) * stage.scale,
                 stage.y + (stage.table.y + y * stage.table.scale) * stage.scale];
  if (await client.evaluate("navigator.maxTouchPoints > 0")) return client.tap(...point);
  return client.press(...point);
}

/// At a Schnapsen table that has just been dealt, the player on turn takes the one pause of the match that each
/// player has, as soon as the table offers it. A person's time for a move runs in real time, and once it is out his
/// client plays a card for him, and after three such cards sits him out; the pause gives the whole table three minutes
/// instead, in which nothing moves by itself, so that what a case does at the table before its next move is not cut
/// short by a slow machine. A move ends it. `clients` are those of `seatAtSchnapsen`, by their players' names; one that
/// is left out presses nothing, and if he is on turn, nobody pauses. `onTurn` names the player on turn, if not the one
/// who leads. Resolves to whether the table was paused.
export async function pauseAtSchnapsen(clients, {progress, onTurn} = {}) {
  const seated = Object.values(clients);
  const heard = progress ?? (() => seated.reduce((sum, client) => sum + client.lines.length + (client.heard ?? 0), 0));
  const dealt = seated[0].lines.findLast(line => /Santase: \S+ holds /.test(line));
  const leader = clients[onTurn ?? /; (\S+) leads$/.exec(dealt)[1]];
  if (!leader) return false;
  const from = leader.lines.length;
  const paused = () => leader.lines.slice(from).some(line => line.includes("sendData: *A"));
  // The table offers the pause once the dealt cards have come to rest; a press before is a press on the bare table.
  await until("the player on turn to take the pause", async () => {
    if (paused()) return true;
    await pressOnTable(leader, kSchnapsenPause);
    await sleep(400);
    return paused();
  }, kQuiet, heard);
  return true;
}

/// ann opens a Schnapsen table at the game server `server` (from `gameServers`) and bob joins it, each in a page of
/// his own; resolves once both are dealt. With `annCameFrom`, ann's page was opened from that address, whose page stays
/// in her history.
export async function seatAnnAndBob(browsers, server, annCameFrom = null) {
  const passwords = {ann: "ann-secret1", bob: "bob-secret2"};
  const clients = {};
  for (const name of ["ann", "bob"]) {
    assert.equal(await register(server.port, name, passwords[name]), "0", name);
    clients[name] = await browsers.start();
    if (name === "ann" && annCameFrom) {
      const browser = clients[name];
      await browser.call("Page.navigate", {url: annCameFrom});
      await browser.until("the page before", () => browser.evaluate(
        `location.href === ${JSON.stringify(annCameFrom)} && document.readyState === "complete"`));
    }
    const query = new URLSearchParams({window: "lobby", onlinegame: "Schnapsen (66)", lang: "English", username: name,
                                       password: passwords[name]});
    assert.ok((await clients[name].open(`${server.address}?${query}`)).started);
    await clients[name].trace(/sendData: V\|Schnapsen \(66\)\|General Room/);
  }
  await seatAtSchnapsen(clients, "ann", "bob", {progress: () => clients.ann.heard + clients.bob.heard});
  return clients;
}
