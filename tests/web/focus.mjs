// The chat line has the keyboard whenever its bar comes, and again once a box over it has gone, with no press on the
// line: node focus.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER DESKTOP_PROGRAM. At one Schnapsen table, a phone's
// page and a laptop's, and then the desktop program in a virtual X display in either mode, worked with xdotool, beside
// a laptop's page: each brings its bar back in every way that it has, twice, types a line and sends it, and the other
// player must hear it. On the phone, the keyboard must come up each time. Exits 0 only if every case passed.

import assert from "node:assert/strict";
import path from "node:path";

import {caseList, changedAndAtRest, gameServers, kLobby, kSeatWindowStart, pauseAtSchnapsen, register, runCases,
        sleep} from "./browser.mjs";
import {Desktop, VirtualDisplay} from "./desktop.mjs";

const [page, shots, gameServer, desktopProgram] = process.argv.slice(2);
if (!desktopProgram) throw new Error("usage: node focus.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER DESKTOP_PROGRAM");

const {cases, test} = caseList();
const {servers, startServer} = gameServers(gameServer, page);

const kPasswords = {ann: "ann-secret1", zoe: "zoe-secret2", bob: "bob-secret3"};
const lobbyOf = name => ({window: "lobby", onlinegame: "Schnapsen (66)", lang: "English", username: name,
                          password: kPasswords[name]});
const kInLobby = /sendData: V\|Schnapsen \(66\)\|General Room/;
const opening = name => new RegExp(`ДОБАВЯНЕ НА ПРОЗОРЕЦ ${name} `);

async function registered(server, names) {
  for (const name of names) assert.equal(await register(server.port, name, kPasswords[name]), "0", name);
}

/// A page in the lobby of Schnapsen; a phone's, held sideways, or a laptop's. It counts how often the page has the
/// phone's keyboard come up.
async function pageInLobby(browsers, server, name, phone) {
  const browser = await browsers.start(phone ? {width: 915, height: 412} : {width: 1280, height: 800});
  if (phone) await browser.asPhone({width: 915, height: 412, ratio: 2.625});
  assert.ok((await browser.open(`${server.address}?${new URLSearchParams(lobbyOf(name))}`)).started);
  await browser.evaluate(`(() => {
    window.keyboardShown = 0;
    const keyboard = navigator.virtualKeyboard;
    if (!keyboard) return;
    const show = keyboard.show.bind(keyboard);
    keyboard.show = () => { ++window.keyboardShown; show(); };
  })()`);
  await browser.trace(kInLobby);
  return browser;
}

/// Runs `action` and waits for a trace line since then that matches.
async function expect(client, pattern, what, action) {
  const from = client.lines.length;
  await action();
  await client.until(what, () => client.lines.slice(from).some(line => pattern.test(line)));
}

/// ann, on a laptop, makes a table in the lobby; zoe, on a phone, asks for its seat by taps.
async function seatPhone(ann, zoe) {
  await expect(ann, opening("selectPlayerWin"), "the seat window", () => ann.click(...kLobby.create));
  const asked = () => zoe.lines.some(line => line.endsWith("sendData: Oann|"));
  const inLobby = async () => (await zoe.stage()).parts.some(part => part.name === "lobby");
  // The table's row, then Join, each once the page has drawn what the tap before did; again while the lobby stays,
  // for the table may not have been listed yet. Join's tap takes the lobby away, and the request follows.
  await zoe.until("zoe to ask for the seat", async () => {
    for (const point of [[74, 198], [656, 79]]) {
      if (asked() || !await inLobby()) break;
      await zoe.tap(...await zoe.inWindow("lobby", 760, 530, point));
      await zoe.pastFrame();
    }
    return asked() || !await inLobby();
  });
  await zoe.until("zoe's request for the seat", asked);
  await ann.trace(/zoe asks for a seat at the table/);
  await ann.pastFrame();
  await ann.click(...kSeatWindowStart);
  for (const client of [ann, zoe]) await client.trace(/Santase: \S+ holds/);
  await pauseAtSchnapsen({ann, zoe});
  await Promise.all([ann.pastFrame(), zoe.pastFrame()]);
}

/// Each way, twice: `[name, putAway, bringBack]`, the bar put away and brought back, or a box that comes over the line
/// and goes, and then a line said.
async function everyWay(ways, say) {
  for (const [way, putAway, bringBack] of ways) {
    for (let again = 1; again <= 2; ++again) {
      await putAway();
      await bringBack();
      await say(`${way}, ${again}`);
    }
  }
}

/// The menu bar's Online Game, and its Chat, where the web page's app window shows them.
const kChatInMenu = [[362, 27], [372, 42]];
/// Its Options, and their Players Names.
const kOptionsInMenu = [[114, 27], [124, 42]];

/// Waits until `hear` (what the other player's page, `other`, has heard) holds the line.
const heard = (other, hear, line, what) => other.until(`the other player to hear ${line} ${what}`,
                                                       () => hear().includes(line));

test("the pages of a phone and a laptop: the chat line types at once each time, with no tap on it", async browsers => {
  const server = await startServer();
  await registered(server, ["ann", "zoe"]);
  const ann = await pageInLobby(browsers, server, "ann", false);
  const zoe = await pageInLobby(browsers, server, "zoe", true);
  const pages = {ann, zoe}, hears = {ann: ann.hearServer(), zoe: zoe.hearServer()};
  await seatPhone(ann, zoe);

  const shown = async (client, what) => {
    await client.until(`the bar ${what}`, async () => (await client.stage()).parts.some(part => part.name === "chat"));
  };
  const gone = async (client, what) => {
    await client.until(`the bar to go ${what}`,
                       async () => !(await client.stage()).parts.some(part => part.name === "chat"));
  };
  // A tap or a press at the table, off the bar, once the page has drawn what it did.
  const tapStage = async (client, point) => {
    await (client === zoe ? client.tapAt(...point) : client.click(...point));
    await client.pastFrame();
  };
  // A tap or a press on the menu bar at `point`, once what it opens has slid into place where `next` will be pressed.
  const openAt = async (client, point, next) => {
    const clip = {x: next[0] - 30, y: next[1] - 5, width: 100, height: 10};
    const before = await client.capture(clip);
    await tapStage(client, point);
    await changedAndAtRest(client, clip, before, `what the press at ${point} opens to come to rest`);
  };
  // The OK of the box on top, which stands centred above the box's foot.
  const closeBox = async client => {
    const stage = await client.until("the box", async () => {
      const stage = await client.stage();
      return stage?.parts.at(-1)?.name === "ErrorWindow" && stage;
    });
    const part = stage.parts.at(-1);
    const ok = [stage.x + (part.x + part.width / 2) * stage.scale,
                stage.y + (part.y + part.height - 20 * part.scale) * stage.scale];
    await (client === zoe ? client.tap(...ok) : client.press(...ok));
    await client.until("the box to go", async () => (await client.stage()).parts.at(-1)?.name !== "ErrorWindow");
  };
  let said = 0;
  const sayer = (client, name, other, typing) => async what => {
    const word = `line${++said}`;
    const before = await client.evaluate("window.keyboardShown");
    await client.typingFocused(what);
    await typing(word);
    await expect(client, new RegExp(`sendData: K${name} : ${word}$`), `${word} to be sent ${what}`,
                 () => client.key("Enter", "Enter", 13));
    await heard(pages[other], hears[other], `${name} : ${word}|`, what);
    if (client === zoe) {
      assert.ok(await client.evaluate("window.keyboardShown") > before, `the phone's keyboard did not come ${what}`);
    }
  };
  const refusedAndClosed = (client, typing) => async () => {
    await typing("a|b");
    await expect(client, opening("ErrorWindow"), "the box about the line", () => client.key("Enter", "Enter", 13));
    await closeBox(client);
    await client.typingFocused("once the box has gone");
    for (let letter = 0; letter < 3; ++letter) await client.key("Backspace", "Backspace", 8);
  };

  // zoe, on the phone, types as its keyboard does. Her bar comes from the menu behind the button at the stage's
  // corner, or by F7; a tap on the table puts it away, as a tap near the top does before the menu comes.
  const zoeTypes = text => zoe.client.Input.insertText({text});
  const zoeMenu = async () => {
    // The menu, Online Game, Chat.
    await openAt(zoe, [34, 30], [290, 30]);
    await openAt(zoe, [290, 30], [300, 52]);
    await tapStage(zoe, [300, 52]);
    await shown(zoe, "from the menu");
  };
  const zoeSays = sayer(zoe, "zoe", "ann", zoeTypes);
  await zoeMenu();
  await zoeSays("the first time, from the menu");
  const tapTable = async () => {
    const stage = await zoe.stage();
    await tapStage(zoe, [stage.width / 2, stage.height * 0.6]);
    await gone(zoe, "at a tap on the table");
  };
  const zoeKey = async () => zoe.key("F7", "F7", 118);
  await everyWay([
    ["by F7", async () => { await zoeKey(); await gone(zoe, "at F7"); },
     async () => { await zoeKey(); await shown(zoe, "at F7"); }],
    ["from the menu", tapTable, zoeMenu],
    ["after a box over the line", async () => {}, refusedAndClosed(zoe, zoeTypes)],
  ], zoeSays);
  await zoe.screenshot(path.join(shots, "focus-phone.png"));

  // ann, on the laptop, types on a keyboard. Her bar came with the table, and comes by F7 or from the menu bar.
  const annTypes = text => ann.typeText(text);
  const annSays = sayer(ann, "ann", "zoe", annTypes);
  await annSays("the first time, as the table started");
  const annKey = async () => ann.key("F7", "F7", 118);
  const annMenu = async () => {
    await openAt(ann, ...kChatInMenu);
    await tapStage(ann, kChatInMenu[1]);
  };
  await everyWay([
    ["by F7", async () => { await annKey(); await gone(ann, "at F7"); },
     async () => { await annKey(); await shown(ann, "at F7"); }],
    ["from the menu", async () => { await annMenu(); await gone(ann, "from the menu"); },
     async () => { await annMenu(); await shown(ann, "from the menu"); }],
    ["after a box over the line", async () => {}, refusedAndClosed(ann, annTypes)],
    // The menu bar takes no keys: the line types again once Options has closed, and once the Players Names window
    // that it opened has gone.
    ["after the Options menu", () => openAt(ann, ...kOptionsInMenu), () => tapStage(ann, kOptionsInMenu[0])],
    ["after the Players Names window", async () => {
      await openAt(ann, ...kOptionsInMenu);
      await expect(ann, opening("playersNamesWin"), "the Players Names window", () => ann.click(...kOptionsInMenu[1]));
    }, () => expect(ann, /ПРЕМАХВАНЕ НА ПРОЗОРЕЦ playersNamesWin/, "the window to go",
                    () => ann.key("Escape", "Escape", 27))],
  ], annSays);
  await ann.screenshot(path.join(shots, "focus-laptop.png"));
});

/// The desktop program as a phone's screen of 1170 x 779, whose table is drawn at 1.5 and whose stage fills the window:
/// a window stands in its middle at 1.5, or smaller where it would not fit, and the lobby fills its height.
const kPhone = {width: 1170, height: 779, scale: 1.5};
/// A point of the lobby there, in its units, from its top left corner.
function inPhoneLobby([x, y]) {
  const scale = Math.min(kPhone.height / 530, kPhone.width / 760);
  return [(kPhone.width - 760 * scale) / 2 + x * scale, y * scale];
}

for (const platform of ["web", "android"]) {
  test(`the desktop program in its ${platform} mode: the chat line types at once each time, with no press on it`,
       async browsers => {
    const server = await startServer();
    await registered(server, ["ann", "bob"]);
    const display = await VirtualDisplay.start();
    let bob;
    try {
      const ann = await pageInLobby(browsers, server, "ann", false);
      const annHeard = ann.hearServer();
      bob = await Desktop.start(desktopProgram, display, {
        ...lobbyOf("bob"), "server-host": "127.0.0.1", "server-port": String(server.port),
      }, {}, platform === "android" ? {platform, size: kPhone} : {});
      await bob.trace(kInLobby);
      // ann makes a table; bob asks for its seat, by the lobby's first table and its Join button, once his lobby has
      // drawn it. No press of his may come after that: one on the table would take the keyboard off the line.
      const screen = {capture: clip => display.capture(clip), until: (...args) => bob.until(...args)};
      // Below the menu bar, whose title may move, within the window of either mode.
      const belowMenus = {x: 0, y: 60, width: 1170, height: 700};
      let lobby = await screen.capture(belowMenus);
      await bob.until("bob's lobby to come to rest", async () => {
        await sleep(250);
        const now = await screen.capture(belowMenus);
        return now.equals(lobby) || void (lobby = now);
      });
      await expect(ann, opening("selectPlayerWin"), "the seat window", () => ann.click(...kLobby.create));
      await changedAndAtRest(screen, belowMenus, lobby, "bob's lobby to list ann's table");
      const lobbyPoints = platform === "web"
        ? [kLobby.firstTable, kLobby.join].map(point => () => bob.click(...point, {onWindow: true}))
        : [[74, 198], [656, 79]].map(point => () => bob.pressAt(...inPhoneLobby(point)));
      const asked = () => bob.lines.some(line => line.endsWith("sendData: Oann|"));
      await bob.until("bob to ask for the seat", async () => {
        for (const press of lobbyPoints) {
          await sleep(400);
          if (asked()) break;
          await press();
        }
        await sleep(400);
        return asked();
      });
      await ann.trace(/bob asks for a seat at the table/);
      await ann.pastFrame();
      // bob types once his screen has gone from the lobby to the table, and the table is drawn: the bar that came with
      // it has been given the keys by then.
      const lobbyShown = await screen.capture(belowMenus);
      await ann.click(...kSeatWindowStart);
      for (const client of [ann, bob]) await client.trace(/Santase: \S+ holds/);
      await changedAndAtRest(screen, belowMenus, lobbyShown, "bob's table to be drawn");
      // A press on the pause button leaves the keyboard on bob's line. The desktop as a phone's screen has its table
      // elsewhere: there only ann pauses. If bob leads, his time plays his card, and she pauses on her turn that
      // follows.
      if (platform === "web") {
        await pauseAtSchnapsen({ann, bob});
      } else if (!await pauseAtSchnapsen({ann})) {
        await ann.trace(/Santase: bob plays /);
        await pauseAtSchnapsen({ann}, {onTurn: "ann"});
      }

      let said = 0;
      const say = async what => {
        const word = `line${++said}`;
        await bob.typeText(word);
        await expect(bob, new RegExp(`sendData: Kbob : ${word}$`), `${word} to be sent ${what}`,
                     () => bob.keys("Return"));
        await heard(ann, annHeard, `bob : ${word}|`, what);
      };
      const f7 = () => bob.keys("F7");
      // The box stands in the stage's middle; its OK is 30 of its units below the middle.
      const boxOk = platform === "web" ? () => bob.click(640, 430, {onWindow: true})
                                       : () => bob.pressAt(kPhone.width / 2, kPhone.height / 2 + 30 * kPhone.scale);
      const refusedAndClosed = async () => {
        await bob.typeText("a|b");
        await expect(bob, opening("ErrorWindow"), "the box about the line", () => bob.keys("Return"));
        await expect(bob, /ПРЕМАХВАНЕ НА ПРОЗОРЕЦ ErrorWindow/, "the box to go", boxOk);
        await bob.keys("BackSpace", "BackSpace", "BackSpace");
      };
      const ways = [["by F7", f7, f7], ["after a box over the line", async () => {}, refusedAndClosed]];
      if (platform === "web") {
        // The bar came with the table. The menu bar's Online Game, then its Chat.
        await say("the first time, as the table started");
        // A press on the menu bar, or on one of its menu's items, once the menu has slid open or shut: where its first
        // item shows has changed, and come to rest.
        const inMenuBar = async ([title, item]) => {
          const clip = {x: item[0] - 30, y: item[1] - 5, width: 100, height: 10};
          const before = await bob.capture(clip);
          await bob.click(...title);
          await changedAndAtRest(bob, clip, before, `the menu at ${title} to open or close`);
        };
        const menu = async () => {
          await inMenuBar([kChatInMenu[0], kChatInMenu[1]]);
          await inMenuBar([kChatInMenu[1], kChatInMenu[1]]);
        };
        ways.push(["from the menu", menu, menu]);
        // The menu bar takes no keys: the line types again once Options has closed, and once the Players Names
        // window that it opened has gone.
        const options = () => inMenuBar(kOptionsInMenu);
        ways.push(["after the Options menu", options, options]);
        ways.push(["after the Players Names window", async () => {
          await options();
          await expect(bob, opening("playersNamesWin"), "the Players Names window",
                       () => bob.click(...kOptionsInMenu[1]));
          await bob.screenshot(path.join(shots, "focus-desktop-web-players-names.png"));
        }, () => expect(bob, /ПРЕМАХВАНЕ НА ПРОЗОРЕЦ playersNamesWin/, "the window to go", () => bob.keys("Escape"))]);
      } else {
        // On a phone the bar comes only when asked for.
        await f7();
        await say("the first time, by F7");
      }
      await everyWay(ways, say);
      await bob.screenshot(path.join(shots, `focus-desktop-${platform}.png`));
    } catch (error) {
      await display.screenshot(path.join(shots, `failed-focus-desktop-${platform}.png`)).catch(() => {});
      console.log((bob?.lines ?? []).slice(-30).map(line => `     d| ${line}`).join("\n"));
      throw error;
    } finally {
      await bob?.stop();
      await display.stop();
    }
  });
}

await runCases(cases, {shots, label: "focus", servers});
