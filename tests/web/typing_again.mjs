// Typing into a field that has the focus again, in headless Chromium: node typing_again.mjs PAGE_FOLDER
// SCREENSHOT_FOLDER GAME_SERVER. A field gets it back in many ways: a window that the program opens again by itself, a
// chat bar shown again, a box closed over the field. Each way is taken twice in one page, and each time the text comes
// as a phone's keyboard sends it, by insertText, and then an Enter of code 13; what was typed must reach the server.
// Exits 0 only if every case passed.

import assert from "node:assert/strict";
import path from "node:path";

import {caseList, gameServers, kLobby, kSeatWindowStart, pauseAtSchnapsen, pressedAndAtRest, register, runCases,
        sleep} from "./browser.mjs";

const [page, shots, gameServer] = process.argv.slice(2);
if (!page || !shots || !gameServer) {
  throw new Error("usage: node typing_again.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER");
}

const {cases, test} = caseList();
const {servers, startServer} = gameServers(gameServer, page);

/// A phone held sideways at a phone's ratio of device pixels, by touch, or a laptop's page, by the mouse.
const devices = {
  phone: {
    start: async browsers => {
      const browser = await browsers.start({width: 915, height: 412});
      await browser.asPhone({width: 915, height: 412, ratio: 2.625});
      return browser;
    },
    press: (browser, [x, y]) => browser.tap(x, y),
  },
  laptop: {
    start: browsers => browsers.start({width: 1280, height: 800}),
    press: (browser, [x, y]) => browser.press(x, y),
  },
};

/// The keys of a phone's keyboard that the cases use: a key of that code alone, with no text of its own.
const enter = browser => browser.key("Enter", "Enter", 13);
const backspace = browser => browser.key("Backspace", "Backspace", 8);

/// The login window's controls, in its units.
const kLogin = {name: "onlineGameWin", width: 440, height: 150, username: [187, 42], password: [187, 71],
                registration: [352, 71]};
const inLogin = (browser, point) => browser.inWindow(kLogin.name, kLogin.width, kLogin.height, point);

/// Runs `action` and waits for a trace line since then, or since the `from`th, that matches: what the action made the
/// page do or send.
async function expect(browser, pattern, what, action = async () => {}, from = browser.lines.length) {
  await action();
  await browser.until(what, () => browser.lines.slice(from).some(line => pattern.test(line)));
}

const opening = name => new RegExp(`ДОБАВЯНЕ НА ПРОЗОРЕЦ ${name} `);

/// Waits for the window on top to be the one of that name, and gives the stage with it.
const onTop = (browser, name) => browser.until(`the window ${name} on top`, async () => {
  const stage = await browser.stage();
  return stage?.parts.at(-1)?.name === name && stage;
});

/// The OK of the plain box on top, which stands centred above the box's foot.
async function boxOk(browser) {
  const stage = await onTop(browser, "ErrorWindow");
  const box = stage.parts.at(-1);
  return [stage.x + (box.x + box.width / 2) * stage.scale, stage.y + (box.y + box.height - 20 * box.scale) * stage.scale];
}

/// Closes the plain box on top by its OK.
async function closeBox(browser, device) {
  await devices[device].press(browser, await boxOk(browser));
  await browser.until("the box to close", async () => (await browser.stage()).parts.at(-1)?.name !== "ErrorWindow");
}

/// Types into the field that has the program's focus as a phone's keyboard does, and Enter; waits for what that sends.
async function typeAndEnter(browser, text, sent, what) {
  await browser.typingFocused(what);
  await browser.client.Input.insertText({text});
  // DevTools answers once the page has taken the text in.
  assert.equal((await browser.focused()).value, "", `the text element kept what was typed ${what}`);
  await expect(browser, sent, `Enter to send ${sent} ${what}`, () => enter(browser));
}

/// A login that reaches the server, and the lobby that its acceptance opens.
const kLoginSent = name => new RegExp(`sendData: A\\|${name}\\|`);

/// Waits for the password's field to have the focus, as it has in a login window that knows the name.
const passwordFocused = (browser, what) => browser.until(`the password's field to take the focus ${what}`, async () => {
  const element = await browser.focused();
  return element.id === "typing" && element.type === "password";
});

for (const device of Object.keys(devices)) {
  test(`${device}: Enter logs in from the login window that a refusal opens again, twice`, async browsers => {
    const server = await startServer();
    assert.equal(await register(server.port, "anna", "right-pass1"), "0");
    const browser = await devices[device].start(browsers);
    assert.ok((await browser.open(`${server.address}?window=login&lang=English&username=anna`)).started);
    await onTop(browser, kLogin.name);
    // The name is there, and the password's field has the focus: the keyboard types into it at once.
    await passwordFocused(browser, "in the first window");
    await typeAndEnter(browser, "wrong-pass1", kLoginSent("anna"), "in the first window");
    for (const [again, password] of [[1, "wrong-pass2"], [2, "right-pass1"]]) {
      // The server refuses, the page says so, and the OK of that box opens the login window again.
      await onTop(browser, "ErrorWindow");
      if (again === 1) await browser.screenshot(path.join(shots, `typing-again-${device}-refused.png`));
      await expect(browser, opening(kLogin.name), "the login window again", () => closeBox(browser, device));
      await passwordFocused(browser, `in the login window opened again, ${again}`);
      await typeAndEnter(browser, password, kLoginSent("anna"), `in the login window opened again, ${again}`);
    }
    // Only the right password, typed the last time, lets anna in.
    await browser.trace(opening("lobby"));
  });

  test(`${device}: a login window's field types again once the box over it has closed, twice`, async browsers => {
    const server = await startServer();
    assert.equal(await register(server.port, "anna", "right-pass1"), "0");
    const browser = await devices[device].start(browsers);
    assert.ok((await browser.open(`${server.address}?window=login&lang=English`)).started);
    await onTop(browser, kLogin.name);
    // Enter with a field left empty: a box over the window says so. Once it is closed, a press on that field.
    for (const [field, text] of [["username", "anna"], ["password", "right-pass1"]]) {
      await browser.typingFocused(`before Enter with the ${field} empty`);
      await expect(browser, opening("ErrorWindow"), `the box about the empty ${field}`, () => enter(browser));
      await closeBox(browser, device);
      await devices[device].press(browser, await inLogin(browser, kLogin[field]));
      if (field === "password") break;
      await browser.typingFocused("in the name's field, after the box");
      await browser.client.Input.insertText({text});
      await devices[device].press(browser, await inLogin(browser, kLogin.password));
    }
    await browser.screenshot(path.join(shots, `typing-again-${device}-after-box.png`));
    await typeAndEnter(browser, "right-pass1", kLoginSent("anna"), "in the password's field, after the box");
    await browser.trace(opening("lobby"));
  });
}

test("phone: Enter logs in from the login window that the registration's box opens, twice", async browsers => {
  const server = await startServer();
  const browser = await devices.phone.start(browsers);
  assert.ok((await browser.open(`${server.address}?window=registration&lang=English`)).started);
  // The login window holds the new account's name and password, and one of its fields has the focus. The first time a
  // letter too many makes that field wrong, so the server refuses the login: the letter came through. The second time
  // the field's last letter is taken back and typed again, and the server lets dora in.
  const rounds = [
    {name: "carla", retype: async () => browser.client.Input.insertText({text: "x"}), sent: /sendData: A\|/},
    {name: "dora", sent: kLoginSent("dora"), retype: async ({type}) => {
      await backspace(browser);
      await browser.client.Input.insertText({text: type === "password" ? "1" : "a"});
    }},
  ];
  for (const [round, {name, retype, sent}] of rounds.entries()) {
    await onTop(browser, "registerWindow");
    // The window's fields, from the top: first and last name, e-mail, user name, the password and again.
    const entries = [name, "Tester", `${name}@example.org`, name, `${name}-pass1`, `${name}-pass1`];
    for (const [row, text] of entries.entries()) {
      await browser.tap(...await browser.inWindow("registerWindow", 300, 300, [215, 41 + 29 * row]));
      await browser.typingFocused(`in the registration's row ${row}, round ${round}`);
      await browser.client.Input.insertText({text});
    }
    await browser.tap(...await browser.inWindow("registerWindow", 300, 300, [215, 278]));
    // The box that says so opens the login window.
    await onTop(browser, "ErrorWindow");
    await expect(browser, opening(kLogin.name), "the login window after the registration",
                 () => closeBox(browser, "phone"));
    if (round === 0) await browser.screenshot(path.join(shots, "typing-again-phone-registered.png"));
    await retype(await browser.typingFocused(`in the login window that the registration's box opened, round ${round}`));
    await expect(browser, sent, `Enter to log ${name} in`, () => enter(browser));
    if (round === 0) {
      // Refused: the login window comes again, and its Registration button opens the next registration.
      await expect(browser, opening(kLogin.name), "the login window after the refusal", () => closeBox(browser, "phone"));
      await browser.tap(...await inLogin(browser, kLogin.registration));
    }
  }
  await browser.trace(opening("lobby"));
});

/// Taps points of the phone's stage in turn, in stage units: a menu, and items of the menus that open, each tapped once
/// the tap before has opened its menu, at rest.
async function tapMenus(browser, points) {
  for (const [index, point] of points.entries()) {
    const next = points[index + 1];
    if (next) await pressedAndAtRest(browser, () => browser.tapAt(...point), next, `the menu at ${point} to open`);
    else await browser.tapAt(...point);
  }
}

/// ann, on a laptop, makes a table of Schnapsen in the lobby, and zoe, on a phone, asks for its seat by taps; it ends
/// when both hold their cards, and the player on turn has paused the table. Only what the pages trace from here on
/// tells of this table, and not of one before it.
async function seat(ann, zoe) {
  const [annFrom, zoeFrom] = [ann.lines.length, zoe.lines.length];
  await expect(ann, opening("selectPlayerWin"), "the seat window", () => ann.click(...kLobby.create), annFrom);
  // The lobby's first table and its Join button, on the phone.
  const asked = () => zoe.lines.slice(zoeFrom).some(line => line.endsWith("sendData: Oann|"));
  // The request may leave after the taps have been counted: the lobby goes with it, and is not waited for.
  await zoe.until("zoe to ask for the seat", async () => {
    for (const point of [[74, 198], [656, 79]]) {
      const stage = await zoe.stage();
      if (asked() || !stage?.parts.some(part => part.name === "lobby")) break;
      await zoe.tap(...await zoe.inWindow("lobby", 760, 530, point));
      await sleep(400);
    }
    return asked();
  });
  // The seat window takes zoe in as it traces her request, and so has her seated for the press that follows.
  await expect(ann, /zoe asks for a seat at the table/, "zoe's request for the seat", async () => {}, annFrom);
  await ann.pastFrame();
  await expect(ann, /Santase: ann holds/, "ann's cards", () => ann.click(...kSeatWindowStart), annFrom);
  await expect(zoe, /Santase: zoe holds/, "zoe's cards", async () => {}, zoeFrom);
  await pauseAtSchnapsen({ann, zoe});
}

test("phone: the chat line takes text and Enter each time its bar comes back", async browsers => {
  const server = await startServer();
  const passwords = {ann: "ann-secret1", zoe: "zoe-secret2"};
  for (const name of ["ann", "zoe"]) assert.equal(await register(server.port, name, passwords[name]), "0", name);
  const ann = await devices.laptop.start(browsers);
  const zoe = await devices.phone.start(browsers);
  for (const [name, browser] of [["ann", ann], ["zoe", zoe]]) {
    const query = new URLSearchParams({window: "lobby", onlinegame: "Schnapsen (66)", lang: "English", username: name,
                                       password: passwords[name]});
    assert.ok((await browser.open(`${server.address}?${query}`)).started);
    await browser.trace(/sendData: V\|Schnapsen \(66\)\|General Room/);
  }
  const annHeard = ann.hearServer();
  await seat(ann, zoe);

  const tapLine = async () => zoe.tapAt(...(await zoe.chatBar()).input);
  // On a phone the bar comes when asked for, in the menu behind the button at the stage's corner.
  const byMenu = async () => {
    await tapMenus(zoe, [[34, 30], [290, 30], [300, 52]]);  // the menu, Online Game, Chat...
  };
  // A tap on the table puts the bar away.
  const putAway = async () => {
    await zoe.chatBar();
    const stage = await zoe.stage();
    await zoe.tapAt(stage.width / 2, stage.height * 0.6);
    await zoe.until("the bar to go", async () => !(await zoe.stage()).parts.some(part => part.name === "chat"));
  };
  // A line that the server would not take: a box over the line says so. Once it is closed, the line is tapped and
  // what it still holds is taken back.
  const refused = async () => {
    await tapLine();
    await zoe.typingFocused("before the refused line");
    await zoe.client.Input.insertText({text: "a|b"});
    await expect(zoe, opening("ErrorWindow"), "the box about the line", () => enter(zoe));
    await closeBox(zoe, "phone");
    await tapLine();
    await zoe.typingFocused("after the box");
    for (let letter = 0; letter < 3; ++letter) await backspace(zoe);
  };
  // Both leave for the lobby, zoe first, by the menu behind the corner's button; ann, who is told so in a box that
  // Escape closes, by the menu bar. Then they sit down at a new table.
  const anotherTable = async () => {
    const [zoeFrom, annFrom] = [zoe.lines.length, ann.lines.length];
    await expect(zoe, opening("lobby"), "zoe's lobby", async () => {
      await tapMenus(zoe, [[7, 27], [40, 27], [40, 42]]);  // the menu, New Game, Select a Game
    });
    await expect(ann, opening("lobby"), "ann's lobby", async () => {
      await onTop(ann, "TimerError");
      await ann.key("Escape", "Escape", 27);
      await pressedAndAtRest(ann, () => ann.click(40, 27), [40, 42], "ann's New Game menu to open");
      await ann.click(40, 42);
    });
    // Each lobby has entered the game's room.
    for (const [client, from] of [[zoe, zoeFrom], [ann, annFrom]]) {
      await expect(client, /sendData: V\|Schnapsen \(66\)\|General Room/, "the room", async () => {}, from);
    }
    await seat(ann, zoe);
    await byMenu();
  };

  // Each way that the bar comes back, twice: a tap on its line, a word, Enter, and ann hears it.
  const ways = [
    ["the first time", byMenu, 1],
    ["from the menu", async () => { await putAway(); await byMenu(); }, 2],
    ["by F7", async () => { await putAway(); await zoe.key("F7", "F7", 118); }, 2],
    ["after a box over the line", refused, 2],
    ["at another table", anotherTable, 2],
  ];
  let said = 0;
  for (const [way, bringBack, times] of ways) {
    for (let again = 1; again <= times; ++again) {
      const how = `${way}, ${again}`;
      await bringBack();
      await tapLine();
      const word = `line${++said}`;
      await typeAndEnter(zoe, word, new RegExp(`sendData: Kzoe : ${word}$`), how);
      await ann.until(`ann to hear zoe's ${word} ${how}`, () => annHeard().includes(`zoe : ${word}|`));
      if (again === 2) await zoe.screenshot(path.join(shots, `typing-again-chat-${way.replace(/ /g, "-")}.png`));
    }
  }
});

await runCases(cases, {shots, label: "typing-again", servers});
