// Headless Chromium with the page, driven through the DevTools Protocol as a person would: presses, drags and keys.

import CDP from "chrome-remote-interface";
import {spawn} from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

export async function until(what, test, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await sleep(100);
  }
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

/// The game server on free ports, with an accounts' file of its own; it also serves the page on its web port.
export async function startGameServer(program, folder) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-server-"));
  const child = spawn(program, ["--port", "0", "--web-port", "0", "--web", folder, "--database",
                                path.join(data, "accounts.sqlite")], {stdio: ["ignore", "pipe", "pipe"]});
  const lines = [];
  collectLines(child.stdout, lines);
  collectLines(child.stderr, lines);
  const portIn = pattern => () => lines.map(line => line.match(pattern)).find(Boolean)?.[1];
  const port = Number(await until("the game port", portIn(/Listening on \S+ port (\d+)/), 10000));
  const webPort = Number(await until("the web port", portIn(/Listening on \S+ web port (\d+)/), 10000));
  return {
    port, webPort, lines, address: `http://127.0.0.1:${webPort}/`,
    stop: () => {
      child.kill();
      fs.rmSync(data, {recursive: true, force: true});
    },
  };
}

/// Registers an account over the wire, as the registration window does. Resolves to the server's answer code.
export function register(port, name, password) {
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
    socket.setTimeout(10000, () => reject(new Error(`no answer to the registration of ${name}`)));
  });
}

/// Serves `folder` over http on loopback.
export async function serve(folder) {
  const port = await freePort();
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", folder],
                       {stdio: "ignore"});
  await until("the page's server", () => new Promise(resolve => {
    const socket = net.connect(port, "127.0.0.1", () => { socket.end(); resolve(true); });
    socket.on("error", () => resolve(false));
  }), 10000);
  return {address: `http://127.0.0.1:${port}/`, stop: () => server.kill()};
}

// Presses and captures take stage units: the page's pixels at 1280 x 800, the size at which the cases are written. At
// any other size the program's stage follows the page, and what lies on it moves with it: the room, the table and the
// bars stay at the top left, a window centred on the stage stays centred, and the chat bar stays at the lower edge.
// The program tells where its stage stands in the page and where those parts are (velmoraStage()); a point moves with
// the part that it would lie on at 1280 x 800, and with the room elsewhere.
export const stageUnits = {width: 1280, height: 800};

/// How far a part has moved, in stage pixels, from where it would stand on a stage of stage units.
function shiftOf(part, stage) {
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

export class Browser {
  static async start({width = 1280, height = 800} = {}) {
    const port = await freePort();
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-chromium-"));
    const flags = [
      "--headless", "--disable-gpu", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", `--user-data-dir=${profile}`, `--remote-debugging-port=${port}`,
      `--window-size=${width},${height}`, "about:blank",
    ];
    if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
    const chromium = spawn(process.env.CHROMIUM || "chromium", flags, {stdio: "ignore"});
    const browser = new Browser(chromium, profile);
    const client = await until("Chromium", () => CDP({port}).catch(() => null), 20000);
    await browser.attach(client, width, height);
    return browser;
  }

  constructor(chromium, profile) {
    this.chromium = chromium;
    this.profile = profile;
    this.lines = [];
  }

  async attach(client, width, height) {
    this.client = client;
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
    this.fetching = new Set();
    this.lastFetched = Date.now();
    client.Network.requestWillBeSent(({requestId}) => this.fetching.add(requestId));
    for (const end of [client.Network.loadingFinished, client.Network.loadingFailed]) {
      end(({requestId}) => { this.fetching.delete(requestId); this.lastFetched = Date.now(); });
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

  async stop() {
    await this.client?.close().catch(() => {});
    this.chromium.kill();
    await sleep(200);
    fs.rmSync(this.profile, {recursive: true, force: true});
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
    await until("the page", () => this.evaluate("document.readyState === 'complete'"), 20000);
    const state = await until("the program to start or to say why not", async () => {
      const cover = await this.evaluate(`(() => {
        const cover = document.getElementById("cover");
        if (cover.hidden) return {started: true};
        const offered = [...document.querySelectorAll("#actions button")].filter(b => !b.hidden).map(b => b.id);
        return offered.length ? {message: document.getElementById("message").textContent, offered} : null;
      })()`);
      return cover;
    }, 90000);
    state.milliseconds = Date.now() - started;
    return state;
  }

  /// Waits for a trace line that matches, from those since the page was opened.
  async trace(pattern, timeout = 30000) {
    return until(`a trace line ${pattern}`, () => this.lines.find(line => pattern.test(line)), timeout);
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
    const {data} = await this.client.Page.captureScreenshot(
      {format: "png", clip: {x: x - width / 2, y: y - height / 2, width, height, scale: 1}});
    return data;
  }

  /// The whole page, as it shows at its own size.
  async screenshot(file) {
    const {data} = await this.client.Page.captureScreenshot({format: "png"});
    fs.mkdirSync(path.dirname(file), {recursive: true});
    fs.writeFileSync(file, Buffer.from(data, "base64"));
  }

  async mouse(type, x, y, buttons = 0) {
    await this.client.Input.dispatchMouseEvent({type, x, y, button: type === "mouseMoved" ? "none" : "left",
                                                buttons, clickCount: 1});
  }

  /// A press at a point in stage units.
  async click(unitsX, unitsY) {
    const {points: [[x, y]]} = await this.toPage([unitsX, unitsY]);
    await this.mouse("mouseMoved", x, y);
    await this.mouse("mousePressed", x, y, 1);
    await sleep(60);
    await this.mouse("mouseReleased", x, y);
    await sleep(150);
  }

  /// Two quick presses at one point in stage units, as the table counts a double press.
  async doubleClick(unitsX, unitsY) {
    const {points: [[x, y]]} = await this.toPage([unitsX, unitsY]);
    await this.mouse("mouseMoved", x, y);
    for (let press = 0; press < 2; ++press) {
      await this.mouse("mousePressed", x, y, 1);
      await sleep(30);
      await this.mouse("mouseReleased", x, y);
      await sleep(40);
    }
    await sleep(150);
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

  async key(key, code = key, keyCode = 0) {
    await this.client.Input.dispatchKeyEvent({type: "keyDown", key, code, windowsVirtualKeyCode: keyCode});
    await this.client.Input.dispatchKeyEvent({type: "keyUp", key, code, windowsVirtualKeyCode: keyCode});
    await sleep(80);
  }

  /// Waits until the page has had all that it fetched for `quiet` milliseconds. Its pictures load in the background
  /// once it has started, and each one draws its windows again.
  async fetched(quiet = 500, timeout = 60000) {
    await until("the page's files", () => !this.fetching.size && Date.now() - this.lastFetched > quiet, timeout);
  }

  /// Stops the page's clock: from now on its time passes only in `passTime`. Presses and keys still arrive at once, and
  /// the program answers them as it would at that moment.
  async stopTime() {
    await this.client.Emulation.setVirtualTimePolicy({policy: "pause"});
  }

  /// Lets the page's clock run on by `milliseconds` and stops it again. Its timers fire as soon as the page has done
  /// what came before them, so that what takes seconds on the page passes in a moment of real time.
  async passTime(milliseconds) {
    const passed = new Promise(resolve => { this.timePassed = resolve; });
    await this.client.Emulation.setVirtualTimePolicy({policy: "pauseIfNetworkFetchesPending", budget: milliseconds,
                                                      maxVirtualTimeTaskStarvationCount: 1000});
    await passed;
  }

  /// With the clock stopped: a screenshot once the page has drawn what it shows, on the browser's frames, which come
  /// only as its time passes.
  async screenshotInTime(file) {
    await this.passTime(100);
    await sleep(300);
    await this.screenshot(file);
  }

  /// With the clock stopped: lets it run in steps until a trace line matches, from the `from`th since the page was
  /// opened.
  async traceInTime(pattern, milliseconds = 60000, from = 0, step = 250) {
    for (let passed = 0;; passed += step) {
      const line = this.lines.slice(from).find(line => pattern.test(line));
      if (line) return line;
      if (passed >= milliseconds) throw new Error(`no trace line ${pattern} within ${milliseconds} ms of the page's time`);
      await this.passTime(step);
    }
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

  /// Makes the page a touch screen, whose main pointer is a finger, from the next page opened on.
  async enableTouch() {
    await this.client.Emulation.setTouchEmulationEnabled({enabled: true, maxTouchPoints: 5});
  }

  /// One finger down, moved or lifted, at a point of the page. A touch arrives with the page's next frame, so with its
  /// clock stopped, the clock runs on until it has arrived.
  async touch(type, x, y) {
    let arrived = false;
    const sent = this.client.Input.dispatchTouchEvent({type, touchPoints: type === "touchEnd" ? [] : [{x, y}]})
      .then(() => { arrived = true; });
    await Promise.race([sent, sleep(300)]);
    for (let frame = 0; !arrived && frame < 50; ++frame) await this.passTime(16);
    await sent;
  }

  /// A tap at a point of the page.
  async tap(x, y) {
    await this.touch("touchStart", x, y);
    await sleep(60);
    await this.touch("touchEnd", x, y);
    await sleep(150);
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
