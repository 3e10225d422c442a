// The desktop program in a virtual X display, pressed with xdotool as a person would, with its traces read from its
// standard error.

import {execFile, spawn} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {promisify} from "node:util";

import {collectLines, kQuiet, settled, sleep, stageUnits, startOwned, until} from "./browser.mjs";

const run = promisify(execFile);
/// What any one of X's little tools may take: it answers in milliseconds.
const kToolTime = kQuiet;

/// An X server of its own. VELMORA_TEST_DISPLAY (":43") names the display to take; otherwise Xvfb picks a free one.
export class VirtualDisplay {
  static async start() {
    const wanted = process.env.VELMORA_TEST_DISPLAY;
    // Another X server's display must not be taken for this one's.
    if (wanted && fs.existsSync(`/tmp/.X${wanted.replace(/^:/, "")}-lock`)) {
      throw new Error(`the display ${wanted} is taken`);
    }
    const args = ["-screen", "0", "1280x800x24", "-nolisten", "tcp"];
    const server = startOwned("Xvfb", wanted ? [wanted, ...args] : ["-displayfd", "3", ...args],
                              {stdio: ["ignore", "ignore", "pipe", "pipe"]});
    const errors = [];
    collectLines(server.stderr, errors);
    let ended = "";
    server.on("exit", code => { ended = `Xvfb ended (${code}): ${errors.join(" ")}`; });
    const alive = () => { if (ended) throw new Error(ended); };
    // What Xvfb tells, on either stream, is its progress.
    let told = "";
    const progress = () => errors.length + told.length;
    let name = wanted;
    if (!wanted) {
      server.stdio[3].setEncoding("utf8");
      server.stdio[3].on("data", chunk => { told += chunk; });
      name = await until("Xvfb to name its display", () => alive() ?? (/\d+\n/.test(told) && `:${told.trim()}`),
                         kQuiet, progress);
    }
    const display = new VirtualDisplay(server, name);
    await until(`the display ${name}`,
                () => alive() ?? display.xdotool("getmouselocation").then(() => true, () => false), kQuiet, progress);
    return display;
  }

  constructor(server, name) {
    this.server = server;
    this.name = name;
  }

  async xdotool(...args) {
    return run("xdotool", args, {env: {...process.env, DISPLAY: this.name}, timeout: kToolTime, killSignal: "SIGKILL"});
  }

  /// The whole screen as PNG, through xwd and netpbm.
  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), {recursive: true});
    const out = fs.openSync(file, "w");
    try {
      await this.picture(out);
    } finally {
      fs.closeSync(out);
    }
  }

  /// A part of the screen, in its pixels, as PNG bytes, to compare what it shows.
  async capture({x, y, width, height}) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "velmora-capture-")), "part.png");
    const out = fs.openSync(file, "w");
    try {
      await this.picture(out, ["pnmcut", ["-left", String(x), "-top", String(y), "-width", String(width),
                                          "-height", String(height)]]);
      return fs.readFileSync(file);
    } finally {
      fs.closeSync(out);
      fs.rmSync(path.dirname(file), {recursive: true, force: true});
    }
  }

  /// Writes the screen as PNG to the file descriptor `out`, through `cut` (a netpbm tool and its arguments) if given.
  async picture(out, cut = null) {
    const tools = [];
    const ended = new Promise((resolve, reject) => {
      const tool = (program, args, stdio, env = process.env) => {
        const child = spawn(program, args, {env, stdio});
        child.on("error", reject);
        tools.push(child);
        return child;
      };
      const xwd = tool("xwd", ["-root", "-silent"], ["ignore", "pipe", "ignore"], {...process.env, DISPLAY: this.name});
      let pnm = tool("xwdtopnm", [], [xwd.stdout, "pipe", "ignore"]);
      if (cut) pnm = tool(cut[0], cut[1], [pnm.stdout, "pipe", "ignore"]);
      tool("pnmtopng", [], [pnm.stdout, out, "ignore"]).on("exit", resolve);
    });
    try {
      const code = await settled(ended, `a screenshot of ${this.name}`, kToolTime);
      if (code !== 0) throw new Error(`pnmtopng ended with ${code}`);
    } catch (error) {
      throw new Error(`no screenshot of ${this.name}: ${error.message}`);
    } finally {
      tools.forEach(child => child.kill("SIGKILL"));
    }
  }

  stop() {
    return this.server.end();
  }
}

/// The program's window, and the web page's app window, which it shows whole, as large as it can and centred, as a
/// browser's window of that size shows the page's.
const kWindow = {width: 1280, height: 800};
const kAppWindow = {width: 1024, height: 768};

/// Where a point in stage units (browser.mjs) shows in the window: on the table, or on a window in the stage's middle.
function inWindow([x, y], {onWindow = false} = {}) {
  const scale = Math.min(kWindow.width / kAppWindow.width, kWindow.height / kAppWindow.height);
  const left = (kWindow.width - kAppWindow.width * scale) / 2, top = (kWindow.height - kAppWindow.height * scale) / 2;
  const [across, down] = onWindow ? [(kAppWindow.width - stageUnits.width) / 2, (kAppWindow.height - stageUnits.height) / 2]
                                  : [0, 0];
  return [Math.round(left + (x + across) * scale), Math.round(top + (y + down) * scale)];
}

/// The desktop program with a home of its own, in the web page's shape, in a window of 1280 x 800, with `environment`
/// added to its own; or with `platform` "android" as a phone's screen of `size`. It is the only window on its display,
/// and so lies at the screen's top left.
export class Desktop {
  static async start(program, display, options, environment = {}, {platform = "web", size = kWindow} = {}) {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-desktop-"));
    const env = {
      ...process.env, DISPLAY: display.name, HOME: home, XDG_CONFIG_HOME: path.join(home, "config"),
      XDG_DATA_HOME: path.join(home, "data"), XDG_CACHE_HOME: path.join(home, "cache"),
      XDG_RUNTIME_DIR: home, QT_QPA_PLATFORM: "xcb", SDL_AUDIODRIVER: "dummy",
      QT_LOGGING_RULES: "velmora.debug=true", ...environment,
    };
    const args = ["--platform", platform, "--size", `${size.width}x${size.height}`];
    for (const [name, value] of Object.entries(options)) args.push(`--${name}`, value);
    const child = startOwned(program, args, {env, stdio: ["ignore", "ignore", "pipe"]}, home);
    const desktop = new Desktop(child, display, home);
    collectLines(child.stderr, desktop.lines);
    child.on("exit", code => desktop.lines.push(`(the program ended with ${code})`));
    try {
      await desktop.until("the desktop window", () => display.xdotool("search", "--onlyvisible", "--name", "^Velmora")
        .then(() => true, () => false));
    } catch (error) {
      await desktop.stop();
      throw error;
    }
    return desktop;
  }

  constructor(child, display, home) {
    this.child = child;
    this.display = display;
    this.home = home;
    this.lines = [];
  }

  /// Waits on the program for as long as it keeps tracing, and while it runs.
  async until(what, test, quiet = kQuiet) {
    return until(what, () => {
      if (this.child.exitCode !== null || this.child.signalCode !== null) {
        // What it wrote last says why.
        const code = this.child.exitCode ?? this.child.signalCode;
        const named = typeof what === "function" ? what() : what;
        throw new Error(`the desktop program ended (${code}) before ${named}; it wrote last:\n` +
                        this.lines.slice(-15).join("\n"));
      }
      return test();
    }, quiet, () => this.lines.length);
  }

  async trace(pattern, quiet = kQuiet) {
    return this.until(`a trace line ${pattern}`, () => this.lines.find(line => pattern.test(line)), quiet);
  }

  /// A press and its release at a point in stage units, as `Browser.click` makes them: on the table, or with `onWindow`
  /// on a window that stands in the stage's middle.
  async click(unitsX, unitsY, where = {}) {
    await this.pressAt(...inWindow([unitsX, unitsY], where));
  }

  /// A press and its release at a point of the window, in its pixels.
  async pressAt(x, y) {
    await this.display.xdotool("mousemove", String(Math.round(x)), String(Math.round(y)));
    await sleep(30);
    await this.display.xdotool("mousedown", "1");
    await sleep(60);
    await this.display.xdotool("mouseup", "1");
    await sleep(150);
  }

  /// Keys by their X names, one after the other: "F7", "Return", "BackSpace".
  async keys(...names) {
    for (const name of names) {
      await this.display.xdotool("key", name);
      await sleep(150);
    }
  }

  async screenshot(file) {
    await this.display.screenshot(file);
  }

  /// `capture`, once two in a row a quarter of a second apart show the same: what the program was drawing there has
  /// come to rest.
  async steadyCapture(clip, where = {}) {
    let last = await this.capture(clip, where);
    return this.until("a part of the window to come to rest", async () => {
      await sleep(250);
      const next = await this.capture(clip, where);
      if (next.equals(last)) return next;
      last = next;
      return null;
    });
  }

  /// A part of the window, given in stage units as `click` takes them, as PNG bytes.
  async capture({x, y, width, height}, where = {}) {
    const [left, top] = inWindow([x, y], where), [right, bottom] = inWindow([x + width, y + height], where);
    return this.display.capture({x: left, y: top, width: right - left, height: bottom - top});
  }

  /// Types a text into the field that has the focus, a character at a time, as xdotool finds each one a key.
  async typeText(text) {
    await this.display.xdotool("type", "--delay", "120", text);
    await sleep(150);
  }

  async stop() {
    await this.child.end();
  }
}
