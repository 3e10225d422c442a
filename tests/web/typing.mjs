// Typing into the page as a phone's keyboard and an input method do, in headless Chromium: node typing.mjs PAGE_FOLDER
// SCREENSHOT_FOLDER GAME_SERVER. Neither sends key presses of the letters: a phone's keyboard sends keys of code 229
// and then the text itself, and an input method its compositions and then their text. Exits 0 only if every case
// passed.

import assert from "node:assert/strict";
import net from "node:net";
import path from "node:path";

import {caseList, gameServers, kLobby, kQuiet, kSeatWindowStart, pressedAndAtRest, register, runCases, seatAtSchnapsen,
        sleep} from "./browser.mjs";

const [page, shots, gameServer] = process.argv.slice(2);
if (!page || !shots || !gameServer) throw new Error("usage: node typing.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER");

const {cases, test} = caseList();
const {servers, startServer} = gameServers(gameServer, page);

/// A phone, lying on its side unless told, by touch, as an Android browser tells itself.
async function phone(browsers, {width, height} = {width: 915, height: 412}) {
  const browser = await browsers.start({width, height});
  await browser.asPhone({width, height});
  return browser;
}

/// Logs in over the wire. Resolves to the first letter of the server's answer: "A" for a login that it took.
function logIn(port, name, password, quiet = kQuiet) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, "127.0.0.1",
                               () => socket.write(`A|${name}|${password}|456|English|test-${name}|2|`));
    let answer = "";
    socket.setEncoding("utf8");
    socket.on("data", chunk => {
      answer += chunk;
      const letter = answer.match(/^\*?([A-Z])\|/);
      if (letter) {
        resolve(letter[1]);
        socket.destroy();
      }
    });
    socket.on("error", reject);
    socket.on("close", () => reject(new Error(`the server closed the login of ${name}: ${answer}`)));
    socket.setTimeout(quiet, () => {
      reject(new Error(`no answer to the login of ${name}`));
      socket.destroy();
    });
  });
}

/// Whether the page is as it was before the keyboard came: not scrolled, not zoomed.
const unmoved = browser => browser.evaluate(`scrollX === 0 && scrollY === 0 && visualViewport.scale === 1 &&
  visualViewport.offsetLeft === 0 && visualViewport.offsetTop === 0 && document.scrollingElement.scrollTop === 0`);

/// How many pixels of a part of the stage are dark, as a line's letters are, once what it shows has come to rest.
async function darkPixels(browser, clip) {
  return browser.inspectPixels(await browser.steadyCapture(clip), `({data}) => {
    let dark = 0;
    for (let at = 0; at < data.length; at += 4) dark += data[at] + data[at + 1] + data[at + 2] < 300 ? 1 : 0;
    return dark;
  }`);
}

/// Text as a phone's keyboard sends it: for each letter a key of code 229, then the letter as text.
async function typeAsPhone(browser, text) {
  const {Input} = browser.client;
  for (const letter of text) {
    await Input.dispatchKeyEvent({type: "keyDown", key: "Unidentified", windowsVirtualKeyCode: 229,
                                  nativeVirtualKeyCode: 229});
    await Input.insertText({text: letter});
    await Input.dispatchKeyEvent({type: "keyUp", key: "Unidentified", windowsVirtualKeyCode: 229,
                                  nativeVirtualKeyCode: 229});
    await sleep(30);
  }
}

test("on a phone, a registration typed by its keyboard is one that the server takes", async browsers => {
  const server = await startServer();
  const browser = await phone(browsers);
  try {
    assert.ok((await browser.open(`${server.address}?window=registration&lang=English`)).started);
    await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ registerWindow/);
    // The window's fields, from the top: first and last name, e-mail, user name, the password and again.
    const field = row => browser.inWindow("registerWindow", 300, 300, [215, 41 + 29 * row]);
    const entries = [
      {row: 0, text: "Ann"}, {row: 1, text: "Tester"}, {row: 2, text: "ann@example.org"},
      {row: 3, text: "anna", keys: true}, {row: 4, text: "s3cret-pw", password: true},
      {row: 5, text: "s3cret-pw", password: true},
    ];
    for (const {row, text, keys, password} of entries) {
      await browser.tap(...await field(row));
      const element = await browser.typingFocused(`for row ${row}`);
      assert.equal(element.type, password ? "password" : "text", `row ${row}`);
      if (keys) await typeAsPhone(browser, text); else await browser.client.Input.insertText({text});
      // The element keeps nothing of what it was typed: DevTools answers once the page has taken the text in.
      assert.equal((await browser.focused()).value, "", `row ${row}`);
      if (row === 3) await browser.screenshot(path.join(shots, "typing-phone-registration.png"));
    }
    assert.ok(await unmoved(browser), "the page moved while the user typed");

    await browser.tap(...await browser.inWindow("registerWindow", 300, 300, [215, 278]));
    // The server's answer closes the window and says so in a box; a fault that the window finds itself opens a box over
    // it.
    await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ ErrorWindow/);
    assert.equal(await logIn(server.port, "anna", "s3cret-pw"), "A", "the server does not know anna by that password");
    // The window has gone with its fields: the keyboard goes too, and the page is as it was.
    await browser.until("the text element to let go of the focus",
                        async () => (await browser.focused()).id !== "typing");
    assert.ok(await unmoved(browser), "the page stays moved");
    await browser.screenshot(path.join(shots, "typing-phone-registered.png"));
  } finally {
    server.stop();
  }
});

test("a composition committed into the table's chat reaches the other player once", async browsers => {
  const server = await startServer();
  const clients = {};
  try {
    const passwords = {ann: "ann-secret1", bob: "bob-secret2"};
    for (const name of ["ann", "bob"]) {
      assert.equal(await register(server.port, name, passwords[name]), "0", name);
      const browser = clients[name] = await browsers.start({width: 1280, height: 800});
      const query = new URLSearchParams({window: "lobby", onlinegame: "Schnapsen (66)", lang: "English", username: name,
                                         password: passwords[name]});
      assert.ok((await browser.open(`${server.address}?${query}`)).started);
      await browser.trace(/sendData: V\|Schnapsen \(66\)\|General Room/);
    }
    const {ann, bob} = clients;
    await seatAtSchnapsen(clients, "ann", "bob", {progress: () => ann.heard + bob.heard});

    // bob's input method makes the word in three steps, shown in his line as they come, and then commits it.
    await bob.click(...(await bob.chatBar()).input);
    await bob.typingFocused("in the chat line");
    const {Input} = bob.client;
    // First a few letters from the computer's keyboard, one of them taken back: each goes in once.
    for (const key of ["o", "k", "k", "Backspace", " "]) {
      const letter = key.length === 1 ? {text: key, unmodifiedText: key} : {};
      await Input.dispatchKeyEvent({type: "keyDown", key, code: key === "Backspace" ? key : undefined,
                                    windowsVirtualKeyCode: key === "Backspace" ? 8 : key.toUpperCase().charCodeAt(0),
                                    ...letter});
      await Input.dispatchKeyEvent({type: "keyUp", key});
      await sleep(40);
    }
    const {field} = await bob.chatBar();
    const typed = await darkPixels(bob, field);
    for (const [text, end] of [["に", 1], ["にほ", 2], ["日本語", 3]]) {
      await Input.imeSetComposition({text, selectionStart: end, selectionEnd: end});
      await sleep(100);
    }
    // The page fetches the typeface of these letters once the first of them is shown, and draws the line again with
    // it.
    await bob.trace(/The fallback typeface for Chinese and Japanese is in/);
    // The composition shows in the line, after what was typed, before it is committed.
    const composing = await darkPixels(bob, field);
    await bob.screenshot(path.join(shots, "typing-chat-composing.png"));
    assert.ok(composing > typed + 60, `the line shows no composition: ${typed} dark pixels before, ${composing} with it`);
    await Input.insertText({text: "日本語"});
    // What reaches ann's page from the server, as it comes.
    const annHeard = ann.hearServer();
    const sentFrom = bob.lines.length;
    await bob.key("Enter", "Enter", 13);
    const sent = await bob.trace(/sendData: K.*日本語/);
    assert.match(sent, /sendData: Kbob : ok 日本語$/, "the line went out doubled or with more");
    assert.equal((await bob.focused()).value, "");
    // A second line follows it: once ann has heard that one, whatever the first line sent has reached her too.
    await Input.insertText({text: "done"});
    await bob.key("Enter", "Enter", 13);
    await ann.until("ann's page to hear bob's line after it", () => annHeard().includes("bob : done"));
    assert.equal(annHeard().split("日本語").length - 1, 1, annHeard());
    assert.match(annHeard(), /(^|\|)S\|bob : ok 日本語\|/);
    assert.deepEqual(bob.lines.slice(sentFrom).map(line => line.match(/sendData: (K.*)/)?.[1]).filter(Boolean),
                     ["Kbob : ok 日本語", "Kbob : done"], bob.lines.slice(sentFrom).join("\n"));
    await ann.screenshot(path.join(shots, "typing-chat-received.png"));
  } finally {
    server.stop();
  }
});

test("on a phone, the chat line that goes with its bar takes no more text, and the keyboard goes too", async browsers => {
  const server = await startServer();
  try {
    const passwords = {ann: "ann-secret1", zoe: "zoe-secret2"};
    for (const name of ["ann", "zoe"]) assert.equal(await register(server.port, name, passwords[name]), "0", name);
    const ann = await browsers.start({width: 1280, height: 800});
    const zoe = await phone(browsers, {width: 412, height: 915});
    const query = name => new URLSearchParams({window: "lobby", onlinegame: "Schnapsen (66)", lang: "English",
                                               username: name, password: passwords[name]});
    for (const [name, browser] of [["ann", ann], ["zoe", zoe]]) {
      assert.ok((await browser.open(`${server.address}?${query(name)}`)).started);
      await browser.trace(/sendData: V\|Schnapsen \(66\)\|General Room/);
    }
    await ann.click(...kLobby.create);
    await ann.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ selectPlayerWin/);
    // The lobby's first table and its Join button, on the phone.
    const asked = () => zoe.lines.some(line => line.endsWith("sendData: Oann|"));
    await zoe.until("zoe to ask for the seat", async () => {
      if (asked()) return true;
      await zoe.tap(...await zoe.inWindow("lobby", 760, 530, [74, 198]));
      await sleep(400);
      await zoe.tap(...await zoe.inWindow("lobby", 760, 530, [656, 79]));
      await sleep(400);
      return asked();
    });
    // The seat window takes zoe in as it traces her request, and so has her seated for the press that follows.
    await ann.trace(/zoe asks for a seat at the table/);
    await ann.click(...kSeatWindowStart);
    for (const client of [ann, zoe]) await client.trace(/Santase: \S+ holds/);

    // On a phone the bar comes when asked for, in the menu behind the button at the stage's corner; a tap on its line
    // brings the keyboard up.
    // Each tap once the one before has opened its menu, at rest.
    const showBar = async () => {
      const [menu, onlineGame, chat] = [[7, 27], [201, 27], [195, 42]];
      await pressedAndAtRest(zoe, () => zoe.tapAt(...menu), onlineGame, "the menu to open");
      await pressedAndAtRest(zoe, () => zoe.tapAt(...onlineGame), chat, "the Online Game menu to open");
      await zoe.tapAt(...chat);
      await zoe.tapAt(...(await zoe.chatBar()).input);
    };
    await showBar();
    await zoe.typingFocused("in the chat line");
    await zoe.client.Input.insertText({text: "hi"});
    await zoe.key("Enter", "Enter", 13);
    await zoe.trace(/sendData: Kzoe : hi$/);

    // A tap on the table puts the bar away, and with it its line.
    const stage = await zoe.stage();
    await zoe.tapAt(stage.width / 2, stage.height * 0.6);
    await zoe.until("the bar to go", async () => !(await zoe.stage()).parts.some(part => part.name === "chat"));
    const typedFrom = zoe.lines.length;
    await zoe.client.Input.insertText({text: "ghost"});
    await zoe.key("Enter", "Enter", 13);
    await zoe.until("the text element to let go of the focus", async () => (await zoe.focused()).id !== "typing");
    await zoe.screenshot(path.join(shots, "typing-phone-chat-put-away.png"));
    // The bar brought back sends what its line is given then, and nothing of what the hidden line was: a line sent
    // by that Enter would have gone before this one.
    await showBar();
    await zoe.typingFocused("in the chat line brought back");
    await zoe.client.Input.insertText({text: "back"});
    await zoe.key("Enter", "Enter", 13);
    await zoe.trace(/sendData: Kzoe : back$/);
    assert.deepEqual(zoe.lines.slice(typedFrom).map(line => line.match(/sendData: (K.*)/)?.[1]).filter(Boolean),
                     ["Kzoe : back"], "the hidden line sent what was typed");
  } finally {
    server.stop();
  }
});

await runCases(cases, {shots, label: "typing", servers});
