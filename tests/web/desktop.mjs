// The desktop program in a virtual X display, pressed with xdotool as a person would, with its traces read from its
// standard error.

import {spawn, execFile} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {promisify} from "node:util";

import {collectLines, sleep, until} from "./browser.mjs";

const run = promisify(execFile);

/// An X server of its own. VELMORA_TEST_DISPLAY (":43") names the display to take; otherwise Xvfb picks a free one.
export class VirtualDisplay {
  static async start() {
    const wanted = process.env.VELMORA_TEST_DISPLAY;
    // Another X server's display must not be taken for this one's.
    if (wanted && fs.existsSync(`/tmp/.X${wanted.replace(/^:/, "")}-lock`)) {
      throw new Error(`the display ${wanted} is taken`);
    }
    const args = ["-screen", "0", "1280x800x24", "-nolisten", "tcp"];
    const server = spawn("Xvfb", wanted ? [wanted, ...args] : ["-displayfd", "3", ...args],
                         {stdio: ["ignore", "ignore", "pipe", "pipe"]});
    const errors = [];
    collectLines(server.stderr, errors);
    let ended = "";
    server.on("exit", code => { ended = `Xvfb ended (${code}): ${errors.join(" ")}`; });
    const alive = () => { if (ended) throw new Error(ended); };
    let name = wanted;
    if (!wanted) {
      let told = "";
      server.stdio[3].setEncoding("utf8");
      server.stdio[3].on("data", chunk => { told += chunk; });
      name = await until("Xvfb to name its display", () => alive() ?? (/\d+\n/.test(told) && `:${told.trim()}`), 10000);
    }
    const display = new VirtualDisplay(server, name);
    await until(`the display ${name}`, () => alive() ?? display.xdotool("getmouselocation").then(() => true, () => false),
                10000);
    return display;
  }

  constructor(server, name) {
    this.server = server;
    this.name = name;
  }

  async xdotool(...args) {
    return run("xdotool", args, {env: {...process.env, DISPLAY: this.name}});
  }

  /// The whole screen as PNG, through xwd and netpbm.
  async screenshot(file) {
    fs.mkdirSync(path.dirname(file), {recursive: true});
    const out = fs.openSync(file, "w");
    const xwd = spawn("xwd", ["-root", "-silent"], {env: {...process.env, DISPLAY: this.name},
                                                    stdio: ["ignore", "pipe", "ignore"]});
    const pnm = spawn("xwdtopnm", [], {stdio: [xwd.stdout, "pipe", "ignore"]});
    const png = spawn("pnmtopng", [], {stdio: [pnm.stdout, out, "ignore"]});
    const code = await new Promise(resolve => png.on("exit", resolve));
    fs.closeSync(out);
    if (code !== 0) throw new Error(`no screenshot of ${this.name}`);
  }

  stop() {
    this.server.kill();
  }
}

/// The desktop program with a home of its own, in the web page's shape: a 1280 x 800 window whose stage has the
/// coordinates of the page in a browser of that size. It is the only window on its display, and so lies at the screen's
/// top left.
export class Desktop {
  static async start(program, display, options) {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-desktop-"));
    const env = {
      ...process.env, DISPLAY: display.name, HOME: home, XDG_CONFIG_HOME: path.join(home, "config"),
      XDG_DATA_HOME: path.join(home, "data"), XDG_CACHE_HOME: path.join(home, "cache"),
      XDG_RUNTIME_DIR: home, QT_QPA_PLATFORM: "xcb", SDL_AUDIODRIVER: "dummy",
      QT_LOGGING_RULES: "velmora.debug=true",
    };
    const args = ["--platform", "web", "--size", "1280x800"];
    for (const [name, value] of Object.entries(options)) args.push(`--${name}`, value);
    const child = spawn(program, args, {env, stdio: ["ignore", "ignore", "pipe"]});
    const desktop = new Desktop(child, display, home);
    collectLines(child.stderr, desktop.lines);
    child.on("exit", code => desktop.lines.push(`(the program ended with ${code})`));
    await until("the desktop window", () => display.xdotool("search", "--onlyvisible", "--name", "^Velmora")
      .then(() => true, () => false), 20000);
    return desktop;
  }

  constructor(child, display, home) {
    this.child = child;
    this.display = display;
    this.home = home;
    this.lines = [];
  }

  async trace(pattern, timeout = 30000) {
    return until(`a trace line ${pattern}`, () => this.lines.find(line => pattern.test(line)), timeout);
  }

  /// A press and its release, as `Browser.click` makes them.
  async click(x, y) {
    await this.display.xdotool("mousemove", String(x), String(y));
    await sleep(30);
    await this.display.xdotool("mousedown", "1");
    await sleep(60);
    await this.display.xdotool("mouseup", "1");
    await sleep(150);
  }

  async screenshot(file) {
    await this.display.screenshot(file);
  }

  async stop() {
    this.child.kill();
    await sleep(200);
    fs.rmSync(this.home, {recursive: true, force: true});
  }
}
