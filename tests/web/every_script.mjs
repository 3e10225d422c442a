// Every script that Unicode assigns, typed and received in the page and by the desktop program, through the real game
// server: node every_script.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER DESKTOP_PROGRAM. Breaking a text into lines
// or shaping it must never stop the page: Thai typed into the login window goes out as typed, and at a Schnapsen table
// the samples of writing_systems.mjs go out as chat lines from one page, reach the other player, a page or the desktop
// program in either of its modes, and the table plays on after them. Exits 0 only if every case passed.

import assert from "node:assert/strict";
import path from "node:path";

import {caseList, gameServers, kLobby, kQuiet, register, runCases, seatAtSchnapsen, sleep, until} from "./browser.mjs";
import {Desktop, VirtualDisplay} from "./desktop.mjs";
import {samples} from "./writing_systems.mjs";

const [page, shots, gameServer, desktopProgram] = process.argv.slice(2);
if (!desktopProgram) {
  throw new Error("usage: node every_script.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER DESKTOP_PROGRAM");
}

const {cases, test} = caseList();
const {servers, startServer} = gameServers(gameServer, page);

const kThai = "ภาษาไทย สวัสดี";
/// Long lines of Thai, which writes no blank between its words: one with a blank between its clauses, one with none.
const kLongThai = [
  "ภาษาไทยเป็นภาษาราชการของประเทศไทย และเป็นภาษาแม่ของชาวไทย มีผู้พูดประมาณหกสิบห้าล้านคน",
  "ภาษาไทยเป็นภาษาที่มีระดับเสียงของคำแน่นอนหรือวรรณยุกต์เช่นเดียวกับภาษาจีนและออกเสียงแยกคำต่อคำ",
];

/// The samples as chat lines, each as many whole samples as stay under the chat line's 100 characters (UTF-16 code
/// units, as the field counts them): a line that fills the field is sent as it fills.
function chatLines() {
  const lines = [];
  for (const {text} of samples) {
    const last = lines.at(-1);
    if (last !== undefined && last.length + 1 + text.length < 100) lines[lines.length - 1] = `${last} ${text}`;
    else lines.push(text);
  }
  return lines;
}

/// Throws if the page has stopped: it covers itself then, with what stopped it.
async function stillRunning(browser, what) {
  const cover = await browser.evaluate(`(() => {
    const cover = document.getElementById("cover");
    return cover.hidden ? null : document.getElementById("message").textContent;
  })()`);
  assert.equal(cover, null, `the page stopped ${what}`);
  const aborted = browser.lines.filter(line => /Aborted|dlopen/.test(line));
  assert.deepEqual(aborted, [], `the page ${what}`);
}

/// The desktop program in a virtual display, logged in to the lobby as `name`, in its web page's shape or as a phone's
/// screen; its display stops with the case.
async function desktopPlayer(server, name, password, platform, displays) {
  const display = await VirtualDisplay.start();
  displays.push(display);
  return Desktop.start(desktopProgram, display, {
    window: "lobby", onlinegame: "Schnapsen (66)", lang: "English", username: name, password,
    "server-host": "127.0.0.1", "server-port": String(server.port),
  }, {}, {platform});
}

async function pagePlayer(browsers, server, name, password) {
  const browser = await browsers.start({width: 1280, height: 800});
  const query = new URLSearchParams({window: "lobby", onlinegame: "Schnapsen (66)", lang: "English", username: name,
                                     password});
  assert.ok((await browser.open(`${server.address}?${query}`)).started);
  browser.name = name;
  return browser;
}

// As a phone's screen the desktop program has its own places, in its window's pixels: the lobby's Create button, the
// seat window's Start, the chat bar's line (once F7 has shown the bar) and the middles of the six hand places.
const kPhone = {create: [1055, 65], start: [832, 517], chatLine: [290, 785],
                hand: place => [425 + 89 * (place - 1), 690]};

/// Presses on the hand place of the player, in his client.
function pressHand(client, place) {
  if (client.phone) return client.pressAt(...kPhone.hand(place));
  return client.click(250 + 58 * (place - 1), 518);
}

/// What the clients at a table tell, the pages' traces and all that DevTools hears of them and the desktop's traces:
/// a wait on them is not in vain while it grows.
const toldBy = clients => () => clients.reduce((sum, client) => sum + client.lines.length + (client.heard ?? 0), 0);

/// ann, in a page, hosts a Schnapsen table and the other player joins it; with the desktop program as a phone's screen,
/// the desktop hosts, as its lobby has other places.
async function seat(clients) {
  const {ann, other} = clients;
  for (const client of [ann, other]) await client.trace(/sendData: V\|Schnapsen \(66\)\|General Room/);
  if (!other.phone) return seatAtSchnapsen({ann, [other.name]: other}, "ann", other.name);
  const progress = toldBy([ann, other]);
  await other.pressAt(...kPhone.create);
  await other.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ selectPlayerWin/);
  await until("ann to ask for the seat", async () => {
    await ann.click(...kLobby.firstTable, {onWindow: true});
    await sleep(400);
    await ann.click(...kLobby.join, {onWindow: true});
    return ann.lines.find(line => line.endsWith(`sendData: O${other.name}|`));
  }, kQuiet, progress);
  // The seat window takes ann in as it traces her request, and so has her seated for the press that follows.
  await other.trace(/ann asks for a seat at the table/);
  await other.pressAt(...kPhone.start);
  for (const client of [ann, other]) await client.trace(/Santase: \S+ holds/);
}

/// Focuses the chat line of a client at the table.
async function focusChat(client) {
  if (client.phone) {
    // The program takes X's events in the order in which they came: F7 has shown the bar for the press that follows.
    await client.display.xdotool("key", "F7");
    return client.pressAt(...kPhone.chatLine);
  }
  if (client.display) return client.click(100, 768 - 83 + 69);
  await client.click(...(await client.chatBar()).input);
  await client.typingFocused("in the chat line");
}

/// Types each line into a page's chat line and sends it, as a phone's keyboard commits text; each goes out whole.
async function sendFromPage(browser, name, lines) {
  for (const line of lines) {
    const from = browser.lines.length;
    await browser.client.Input.insertText({text: line});
    await browser.key("Enter", "Enter", 13);
    const sent = await browser.until(`the line ${line}`, () => browser.lines.slice(from).find(
      seen => seen.includes("sendData: K")));
    assert.equal(sent.slice(sent.indexOf("sendData: ")), `sendData: K${name} : ${line}`);
  }
}

/// Types the lines into a page's chat line a few at a time, and has the table play a card after each few but the
/// last: a player has 25 s for a move, and a page that fetches a typeface for each new script may take longer than
/// that for all of them. On a machine slow enough the player on turn may still run out of time while a few are on
/// their way; the card that his time then plays is as good as a pressed one here, and `playsOn` has him play by hand
/// before the table sits him out.
async function sendBetweenMoves(browser, name, lines, table) {
  const kLinesAMove = 5;
  for (let start = 0; start < lines.length; start += kLinesAMove) {
    if (start > 0) {
      await playsOn(table, {byPress: false});
      await focusChat(browser);
    }
    await sendFromPage(browser, name, lines.slice(start, start + kLinesAMove));
  }
}

/// Whether what the page heard from the server holds each line, from `name`, in their order.
function heardInOrder(heard, name, lines) {
  let at = 0;
  for (const line of lines) {
    at = heard.indexOf(`S|${name} : ${line}|`, at);
    if (at < 0) return false;
  }
  return true;
}

/// Who is on turn, as a client's trace of the deal tells: whoever leads, then the other player, and the taker of each
/// trick once it has been taken; null while a whole trick shows.
function onTurn(lines, names) {
  let turn = null, inTrick = 0;
  for (const line of lines) {
    const leads = /Santase: \S+ holds .*; (\S+) leads$/.exec(line)?.[1];
    const taker = /Santase: (\S+) takes the trick/.exec(line)?.[1];
    if (leads ?? taker) [turn, inTrick] = [leads ?? taker, 0];
    const player = /Santase: (\S+) plays /.exec(line)?.[1];
    if (player) turn = ++inTrick === 1 ? names.find(name => name !== player) : null;
  }
  return turn;
}

const playedBy = client => client.lines.filter(line => /Santase: \S+ plays /.test(line)).length;
const lateIn = client => client.lines.filter(line => / has run out of time for a move/.test(line)).length;

/// How many cards a client's time has played for its player since he last played one by hand: at three the table sits
/// him out. Only his own client tells that his time ran out, just before the card that it plays.
function lateSinceByHand(client) {
  let late = 0, runOut = false;
  for (const line of client.lines) {
    if (/ has run out of time for a move/.test(line)) runOut = true;
    if (!line.includes(`Santase: ${client.name} plays `)) continue;
    late = runOut ? late + 1 : 0;
    runOut = false;
  }
  return late;
}

/// The table plays on: once both clients agree whose turn it is, that player presses his cards until one is played,
/// and both see it. With `by`, the table plays on until that player has played; with `byPress`, until a press, not
/// the end of a player's time, has played the card; and in any case until each player whose time has played for him
/// has played by hand since, so that the table never sits him out. Nobody waits for a player's time to run out, and
/// none of it is done in another player's time.
async function playsOn(clients, {by = null, byPress = true} = {}) {
  const names = clients.map(client => client.name);
  const progress = toldBy(clients);
  for (;;) {
    const before = clients.map(playedBy), lateBefore = clients.map(lateIn);
    await until(`a card to be played${by ? ` by ${by}` : ""}`, async () => {
      if (clients.every((client, index) => playedBy(client) > before[index])) return true;
      const turns = clients.map(client => onTurn(client.lines, names));
      // A trick on show, or a card on its way to the other client.
      if (!turns[0] || turns.some(turn => turn !== turns[0])) return false;
      const player = clients.find(client => client.name === turns[0]);
      const count = playedBy(player);
      for (let place = 1; place <= 6 && playedBy(player) === count; ++place) {
        await pressHand(player, place);
        await sleep(250);
      }
      return false;
    }, kQuiet, progress);
    const pressed = clients.every((client, index) => lateIn(client) === lateBefore[index]);
    const last = /Santase: (\S+) plays /.exec(clients[0].lines.findLast(line => /Santase: \S+ plays /.test(line)))[1];
    const spared = clients.every(client => lateSinceByHand(client) === 0);
    if ((!by || last === by) && (pressed || !byPress) && spared) return;
  }
}

test("Thai typed into the login window leaves the page running, and the window answers it", async browsers => {
  const server = await startServer();
  const browser = await browsers.start({width: 1280, height: 800});
  assert.ok((await browser.open(`${server.address}?window=login&lang=English`)).started);
  // The window's fields, in its own units: the user name, the password.
  const stage = await browser.until("the login window on the stage", async () => {
    const stage = await browser.stage();
    return stage?.parts.some(part => part.name === "onlineGameWin") && stage;
  });
  const window = stage.parts.find(part => part.name === "onlineGameWin");
  const field = y => [stage.x + (window.x + 187) * stage.scale, stage.y + (window.y + y) * stage.scale];
  for (const [y, what] of [[41, "user name"], [70, "password"]]) {
    await browser.press(...field(y));
    await browser.typingFocused(`in the ${what}`);
    await browser.client.Input.insertText({text: "ภาษาไทย"});
    await browser.framesDrawn();
    await stillRunning(browser, `as Thai was typed into the ${what}`);
  }
  await browser.screenshot(path.join(shots, "every-script-login.png"));
  // A user name is written in Latin or Cyrillic letters: the window says so in a box, and sends nothing.
  await browser.key("Enter", "Enter", 13);
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ ErrorWindow/);
  await browser.framesDrawn();
  await browser.screenshot(path.join(shots, "every-script-login-answered.png"));
  await stillRunning(browser, "after a login in Thai");
  assert.ok(!browser.lines.some(line => /sendData: A\|/.test(line)), "a login in Thai went to the server");
});

test("every script typed into one page's chat reaches the other page, and the table plays on", async browsers => {
  const server = await startServer();
  const passwords = {ann: "ann-secret1", cat: "cat-secret2"};
  for (const name of ["ann", "cat"]) assert.equal(await register(server.port, name, passwords[name]), "0", name);
  const ann = await pagePlayer(browsers, server, "ann", passwords.ann);
  const cat = await pagePlayer(browsers, server, "cat", passwords.cat);
  await seat({ann, other: cat});

  const annHeard = ann.hearServer(), catHeard = cat.hearServer();
  await focusChat(ann);
  await sendBetweenMoves(ann, "ann", chatLines(), [ann, cat]);
  await cat.until("cat's page to hear every line", () => heardInOrder(catHeard(), "ann", chatLines()));
  // The server relays a card after the lines before it: a page that has taken in ann's card has taken in her lines.
  await playsOn([ann, cat], {by: "ann", byPress: false});
  await stillRunning(cat, "as it received every script");
  await focusChat(cat);
  for (const [index, line] of kLongThai.entries()) {
    await sendFromPage(cat, "cat", [line]);
    await ann.until("ann's page to hear cat's Thai", () => heardInOrder(annHeard(), "cat", [line]));
    await ann.framesDrawn();
    await ann.screenshot(path.join(shots, `every-script-long-thai-${index + 1}.png`));
  }
  await playsOn([ann, cat], {by: "cat"});
  await stillRunning(ann, "as it received long Thai lines");
  await cat.screenshot(path.join(shots, "every-script-page.png"));
});

for (const platform of ["web", "android"]) {
  test(`every script typed into the page reaches the desktop program as ${
    platform === "web" ? "part of a web page" : "a phone's screen"}, whose Thai reaches the page, and the table plays on`,
       async browsers => {
    const server = await startServer();
    const displays = [];
    let desktop;
    try {
      const passwords = {ann: "ann-secret1", bob: "bob-secret2"};
      for (const name of ["ann", "bob"]) assert.equal(await register(server.port, name, passwords[name]), "0", name);
      const ann = await pagePlayer(browsers, server, "ann", passwords.ann);
      desktop = await desktopPlayer(server, "bob", passwords.bob, platform, displays);
      Object.assign(desktop, {name: "bob", phone: platform === "android"});
      await seat({ann, other: desktop});

      const annHeard = ann.hearServer();
      await focusChat(ann);
      await sendBetweenMoves(ann, "ann", [...chatLines(), ...kLongThai], [ann, desktop]);
      // What the server relays comes in order: once the desktop has had ann's card, it has had her last line, and a
      // line of its own goes after.
      await playsOn([ann, desktop], {by: "ann", byPress: false});
      await focusChat(desktop);
      await desktop.typeText(kThai);
      await desktop.display.xdotool("key", "Return");
      await desktop.trace(new RegExp(`sendData: Kbob : ${kThai}$`));
      await ann.until("ann's page to hear bob's Thai", () => heardInOrder(annHeard(), "bob", [kThai]));
      await desktop.screenshot(path.join(shots, `every-script-desktop-${platform}.png`));
      // And ann's page has taken in bob's line once it has his card.
      await playsOn([ann, desktop], {by: "bob"});
      await stillRunning(ann, "as it received Thai from the desktop");
      await ann.screenshot(path.join(shots, `every-script-desktop-${platform}-page.png`));
    } catch (error) {
      console.log((desktop?.lines ?? []).slice(-30).map(line => `     d| ${line}`).join("\n"));
      await displays[0]?.screenshot(path.join(shots, `failed-every-script-desktop-${platform}.png`)).catch(() => {});
      throw error;
    } finally {
      await desktop?.stop();
      for (const display of displays) await display.stop();
    }
  });
}

await runCases(cases, {shots, label: "every-script", servers});
