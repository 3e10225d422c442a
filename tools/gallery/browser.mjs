// The gallery's pictures taken in the browser: the page, served by the game server as a player gets it, opened in
// headless Chromium at a few scenes that its address can ask for, each saved as a PNG once it has settled.
//
//   node browser.mjs PAGE_FOLDER GAME_SERVER --out DIR [--lang L] [--size WxH] [--density D] [--only NAME]
//
// A density above 1 is that of a phone's screen, which has that many pixels to each of the page's.
//
// Fails if the page logs an error, such as a missing picture, or a scene does not come.

import path from "node:path";
import {parseArgs} from "node:util";

import {Browser, sleep, startGameServer} from "../../tests/web/browser.mjs";

const {values: options, positionals} = parseArgs({
  allowPositionals: true,
  options: {out: {type: "string"}, lang: {type: "string"}, size: {type: "string", default: "1280x800"},
            density: {type: "string", default: "1"}, only: {type: "string", default: ""}},
});
const [page, gameServer] = positionals;
if (!page || !gameServer || !options.out) {
  throw new Error(
    "usage: node browser.mjs PAGE_FOLDER GAME_SERVER --out DIR [--lang L] [--size WxH] [--density D] [--only NAME]");
}
const [width, height] = options.size.split("x").map(Number);
const density = Number(options.density);

const window = id => new RegExp(`ДОБАВЯНЕ НА ПРОЗОРЕЦ ${id}\\b`);
const table = /GameLoadComplete/;

// What a scene asks of the address, what shows that it has come, and how long its fades and deal then take.
const scenes = [
  {name: "game-menu", query: {window: "games"}, shown: window("newGameWin"), settle: 1500},
  {name: "login", query: {window: "login"}, shown: window("\\S+"), settle: 1500},
  {name: "registration", query: {window: "registration"}, shown: window("\\S+"), settle: 1500},
  // The computer players bid, then wait for the user's call.
  {name: "belote", query: {pcgame: "Belote,4"}, shown: table, settle: 9000},
  {name: "schnapsen", query: {pcgame: "Schnapsen (66)"}, shown: table, settle: 6000},
  {name: "bridge", query: {pcgame: "Bridge,1"}, shown: table, settle: 9000},
  {name: "sergeant-major", query: {pcgame: "Sergeant Major (3-5-8)"}, shown: table, settle: 9000},
  {name: "okey", query: {pcgame: "OKEY"}, shown: table, settle: 6000},
  {name: "ludo", query: {pcgame: "Ludo"}, shown: table, settle: 3000},
];

const errors = line => /ГРЕШКА|^exception:/.test(line);

const server = await startGameServer(gameServer, page);
let saved = 0, failed = 0;
try {
  for (const scene of scenes.filter(scene => scene.name.startsWith(options.only))) {
    let browser;
    try {
      browser = await Browser.start({width, height});
      if (density !== 1) {
        await browser.client.Emulation.setDeviceMetricsOverride({width, height, deviceScaleFactor: density,
                                                                 mobile: true});
      }
      const query = new URLSearchParams({...scene.query, ...(options.lang ? {lang: options.lang} : {})});
      const state = await browser.open(`${server.address}?${query}`);
      if (!state.started) throw new Error(`the page did not start: ${JSON.stringify(state)}`);
      await browser.trace(scene.shown);
      await sleep(scene.settle);
      const file = path.join(options.out, `${scene.name}.png`);
      await browser.screenshot(file);
      const logged = browser.lines.filter(errors);
      if (logged.length) throw new Error(logged.join("\n"));
      console.log(file);
      ++saved;
    } catch (error) {
      ++failed;
      console.error(`${scene.name}: ${error.message}`);
    } finally {
      await browser?.stop();
    }
  }
} finally {
  server.stop();
}
console.log(`${saved} saved, ${failed} failed`);
process.exit(failed ? 1 : 0);
