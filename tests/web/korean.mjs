// Korean in the page and on the desktop, through the real game server: node korean.mjs PAGE_FOLDER SCREENSHOT_FOLDER
// GAME_SERVER DESKTOP_PROGRAM. A name in Hangul given in a phone's page's address, and a chat line in Hangul at one
// Schnapsen table of the page and the desktop program, are drawn as their letters, not as the boxes of characters that
// no typeface has; the page fetches the typeface for them only once such a text shows, and no other. The desktop
// program has the typefaces of the packages that the project installs (scripts/packages.txt), and none that the
// machine may have besides. Exits 0 only if every case passed.

import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

import {blinkLooks, Browser, register, seatAtSchnapsen, startGameServer} from "./browser.mjs";
import {Desktop, VirtualDisplay} from "./desktop.mjs";

const [page, shots, serverProgram, desktopProgram] = process.argv.slice(2);
if (!desktopProgram) {
  throw new Error("usage: node korean.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER DESKTOP_PROGRAM");
}

const kKorean = "안녕하세요";
/// As many characters of the private use area, which no typeface of the page or of the packages draws.
const kNoTypeface = "\uE000\uE001\uE002\uE003\uE004";

/// A font configuration of the typefaces that the packages in scripts/packages.txt hold, and no others, in `folder`.
function packagedTypefaces(folder) {
  const listed = fileURLToPath(new URL("../../scripts/packages.txt", import.meta.url));
  const packages = fs.readFileSync(listed, "utf8").split("\n").filter(line => /^fonts-/.test(line));
  const typefaces = path.join(folder, "typefaces");
  fs.mkdirSync(typefaces, {recursive: true});
  let count = 0;
  for (const name of packages) {
    for (const file of execFileSync("dpkg", ["-L", name], {encoding: "utf8"}).split("\n")) {
      if (!/\.(ttf|otf|ttc)$/.test(file)) continue;
      fs.symlinkSync(file, path.join(typefaces, `${count++}-${path.basename(file)}`));
    }
  }
  const config = path.join(folder, "fonts.conf");
  fs.writeFileSync(config, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>${typefaces}</dir>
  <cachedir>${path.join(folder, "cache")}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
`);
  console.log(`     the desktop has the ${count} typefaces of ${packages.join(", ")}`);
  return {FONTCONFIG_FILE: config};
}

/// What a text field shows, with its blinking cursor both on and off. A page has first drawn what it took in; and the
/// field has come to rest once two such rounds in a row show the same pictures, only the cursor's blink between them.
async function looks(client, clip, capture = () => client.capture(clip)) {
  const round = () => blinkLooks(client, capture, "the field");
  const pictures = seen => [...seen].sort().join();
  await client.framesDrawn?.();
  let last = await round();
  return client.until("the field to come to rest", async () => {
    const next = await round();
    if (pictures(next) === pictures(last)) return next;
    last = next;
    return null;
  });
}

/// A phone's page opened on the registration window with `name` given in its address, and what the window shows once
/// the page has fetched what it would, with the typefaces that it fetched.
async function registering(address, name) {
  const phone = await Browser.start({width: 915, height: 412});
  try {
    await phone.asPhone({width: 915, height: 412, ratio: 2.625});
    const typefaces = [];
    // The list of the fallback typefaces, which a text of a character that the page's own typeface lacks has fetched;
    // the page asks for what such a text needs as the list comes in.
    let list = null, listed = false;
    phone.client.Network.requestWillBeSent(({requestId, request}) => {
      if (/\/velmora\/fonts\//.test(request.url)) typefaces.push(new URL(request.url).pathname);
      if (/\/velmora\/typefaces\.json$/.test(request.url)) list = requestId;
    });
    phone.client.Network.loadingFinished(({requestId}) => { listed ||= requestId === list; });
    const query = new URLSearchParams({window: "registration", lang: "English", first_name: name});
    assert.ok((await phone.open(`${address}?${query}`)).started);
    const stage = await phone.until("the registration window", async () => {
      const stage = await phone.stage();
      return stage?.parts.length && stage;
    });
    await phone.until("the list of typefaces", () => listed);
    await phone.framesDrawn();
    if (name === kKorean) await phone.trace(/The fallback typeface for .*Korean.* is in/);
    await phone.fetched();
    // The window, in the page's pixels.
    const [window] = stage.parts;
    const clip = {x: stage.x + window.x * stage.scale, y: stage.y + window.y * stage.scale,
                  width: window.width * stage.scale, height: window.height * stage.scale, scale: 1};
    const seen = await looks(phone, clip,
                             async () => (await phone.client.Page.captureScreenshot({format: "png", clip})).data);
    await phone.screenshot(path.join(shots, `korean-phone-registration-${name === kKorean ? "letters" : "boxes"}.png`));
    return {seen, typefaces};
  } finally {
    await phone.stop();
  }
}

/// Takes back the last `count` letters typed, with the key that does it.
async function erase(client, count) {
  for (let letter = 0; letter < count; ++letter) {
    if (client instanceof Browser) await client.key("Backspace", "Backspace", 8);
    else await client.display.xdotool("key", "BackSpace");
  }
}

/// The field shows the Korean letters otherwise than boxes: no capture of the one is one of the other.
function drawnAsLetters(korean, boxes, who) {
  assert.ok(korean.every(capture => !boxes.includes(capture)), `${who} draws ${kKorean} as the boxes of ${
    [...kNoTypeface].map(character => `U+${character.codePointAt(0).toString(16).toUpperCase()}`).join(" ")}`);
}

async function main() {
  const server = await startGameServer(serverProgram, page);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-typefaces-"));
  let display, browser, desktop;
  try {
    display = await VirtualDisplay.start();
    const passwords = {ann: "ann-secret1", bob: "bob-secret2"};
    for (const name of ["ann", "bob"]) assert.equal(await register(server.port, name, passwords[name]), "0", name);
    const lobby = {window: "lobby", onlinegame: "Schnapsen (66)", lang: "English"};

    // A name given in a phone's page's address, before any other text.
    const address = `http://127.0.0.1:${server.webPort}/`;
    const named = await registering(address, kKorean), unnamed = await registering(address, kNoTypeface);
    drawnAsLetters(named.seen, unnamed.seen, "a phone's page");
    assert.deepEqual(named.typefaces, ["/velmora/fonts/korean.otf"],
                     "the typefaces that a Korean name has the page fetch");
    assert.deepEqual(unnamed.typefaces, [], "the typefaces that a name of no script has the page fetch");

    // ann plays in the page, whose fetches of typefaces are listed as they are asked for.
    browser = await Browser.start({width: 1280, height: 800});
    const typefaces = [];
    browser.client.Network.requestWillBeSent(({request}) => {
      if (/\/velmora\/fonts\//.test(request.url)) typefaces.push(new URL(request.url).pathname);
    });
    const query = new URLSearchParams({...lobby, username: "ann", password: passwords.ann});
    assert.ok((await browser.open(`http://127.0.0.1:${server.webPort}/?${query}`)).started);
    // bob at the desktop.
    desktop = await Desktop.start(desktopProgram, display, {
      ...lobby, username: "bob", password: passwords.bob, "server-host": "127.0.0.1",
      "server-port": String(server.port),
    }, packagedTypefaces(folder));
    const clients = {ann: browser, bob: desktop};
    for (const client of Object.values(clients)) await client.trace(/sendData: V\|Schnapsen \(66\)\|General Room/);
    await seatAtSchnapsen(clients, "ann", "bob");
    // Not by the time that the page has had its files, and then drawn a frame and run its timers.
    await browser.fetched();
    await browser.pastFrame();
    assert.deepEqual(typefaces, [], "the page fetched a typeface before any text needed one");

    // ann's chat line, typed, once the typeface that it needs is in.
    const bar = await browser.chatBar();
    await browser.click(...bar.input);
    await browser.typeText(kKorean);
    await browser.trace(/The fallback typeface for .*Korean.* is in/);
    await browser.fetched();
    const pageKorean = await looks(browser, bar.field);
    await browser.screenshot(path.join(shots, "korean-page-typed.png"));
    await erase(browser, kKorean.length);
    await browser.typeText(kNoTypeface);
    const pageBoxes = await looks(browser, bar.field);
    await browser.screenshot(path.join(shots, "korean-page-boxes.png"));
    drawnAsLetters(pageKorean, pageBoxes, "the page");
    console.log(`     the page fetched ${typefaces.join(", ")}`);
    assert.deepEqual(typefaces, ["/velmora/fonts/korean.otf"], "the typefaces that a Korean text has the page fetch");

    // bob's, on the desktop: the chat bar stands at the foot of the web page's app window of 1024 x 768.
    const field = {x: 5, y: 768 - 83 + 59, width: 500, height: 20};
    await desktop.click(100, 768 - 83 + 69);
    await desktop.typeText(kKorean);
    const desktopKorean = await looks(desktop, field);
    await desktop.screenshot(path.join(shots, "korean-desktop-typed.png"));
    await erase(desktop, kKorean.length);
    await desktop.typeText(kNoTypeface);
    const desktopBoxes = await looks(desktop, field);
    drawnAsLetters(desktopKorean, desktopBoxes, "the desktop program");

    // Each sends a line in Korean, which the other's history shows: the page's once it has heard bob's line and drawn
    // it, the desktop's once its history has changed and come to rest.
    const heard = browser.hearServer();
    await erase(desktop, kNoTypeface.length);
    await desktop.typeText(`${kKorean} bob`);
    await display.xdotool("key", "Return");
    await desktop.trace(new RegExp(`sendData: Kbob : ${kKorean} bob$`));
    await browser.until("the page to hear bob's line", () => heard().includes(`S|bob : ${kKorean} bob|`));
    const history = {x: 5, y: 768 - 83 + 5, width: 540, height: 50};
    const bobsHistory = await desktop.steadyCapture(history);
    await erase(browser, kNoTypeface.length);
    await browser.typeText(`${kKorean} ann`);
    await browser.key("Enter", "Enter", 13);
    await browser.trace(new RegExp(`sendData: Kann : ${kKorean} ann$`));
    await desktop.until("the desktop to show ann's line", async () => !bobsHistory.equals(await desktop.capture(history)));
    await desktop.steadyCapture(history);
    await browser.steadyCapture((await browser.chatBar()).history);
    await browser.screenshot(path.join(shots, "korean-page.png"));
    await desktop.screenshot(path.join(shots, "korean-desktop.png"));
  } catch (error) {
    await browser?.screenshot(path.join(shots, "korean-failed-page.png")).catch(() => {});
    await display?.screenshot(path.join(shots, "korean-failed-desktop.png")).catch(() => {});
    for (const [what, lines] of [["page", browser?.lines], ["desktop", desktop?.lines], ["server", server.lines]]) {
      console.log(`     ${what}:\n${(lines ?? []).slice(-30).map(line => `     | ${line}`).join("\n")}`);
    }
    throw error;
  } finally {
    await browser?.stop();
    await desktop?.stop();
    await display?.stop();
    server.stop();
    await server.ended();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

const name = "a Korean name and chat line are drawn as their letters in the page and on the desktop";
const started = Date.now();
try {
  await main();
  console.log(`ok   ${name} (${Date.now() - started} ms)`);
} catch (error) {
  console.log(`FAIL ${name}: ${error.stack}`);
  process.exit(1);
}
