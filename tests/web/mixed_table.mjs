// A browser client and a desktop client at one Schnapsen table, through the real game server: node mixed_table.mjs
// PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER DESKTOP_PROGRAM [browser|desktop]. The last names the client that opens the
// table (the page by default); the other joins it. Both play a whole deal with presses alone, and their traces of it
// must agree on every card. Exits 0 only if they do.

import assert from "node:assert/strict";
import path from "node:path";

import {Browser, kQuiet, longestSilence, register, seatAtSchnapsen, sleep, startGameServer, until} from "./browser.mjs";
import {Desktop, VirtualDisplay} from "./desktop.mjs";

const [page, shots, serverProgram, desktopProgram, opener = "browser"] = process.argv.slice(2);
if (!desktopProgram || !["browser", "desktop"].includes(opener)) {
  throw new Error("usage: node mixed_table.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER DESKTOP_PROGRAM " +
                  "[browser|desktop]");
}

/// The middle of the user's six hand places, from his left.
const handPlace = place => [250 + 58 * (place - 1), 518];

/// "bob 62, ann 4" as "ann 4, bob 62": each client names its own user first.
const byName = points => points.split(", ").sort().join(", ");

/// What a client's traces tell of the deal.
function dealSeenBy(lines) {
  const seen = {plays: [], tricks: [], draws: [], moves: []};
  for (const line of lines) {
    const said = line.match(/Santase: (.*)$/)?.[1];
    if (!said) continue;
    let m;
    if ((m = said.match(/^(\S+) holds (.*); the trump card is (\S+); (\S+) leads$/))) {
      Object.assign(seen, {player: m[1], hand: m[2].split(" "), trump: m[3], leader: m[4]});
    } else if ((m = said.match(/^(\S+) plays (\S+)( and announces \d+)?$/))) {
      seen.plays.push(said);
      seen.moves.push({player: m[1], card: m[2]});
    } else if ((m = said.match(/^(\S+) takes the trick; (.*)$/))) {
      seen.tricks.push(`${m[1]} takes the trick; ${byName(m[2])}`);
      seen.moves.push({taker: m[1]});
    } else if ((m = said.match(/^(\S+) draws (\S+)$/))) {
      seen.draws.push(m[2]);
    } else if ((m = said.match(/^the deal is over; (.*); game points (.*)$/))) {
      seen.result = `${byName(m[1])}; game points ${byName(m[2])}`;
    } else if (/exchanges|closes/.test(said)) {
      seen.plays.push(said);
    }
  }
  return seen;
}

/// How often the user on turn may press each of his places with no card played before the table is given up: cards
/// that fly take a round or two, and the table's own time for a move (25 s) runs out within ten rounds, when it plays
/// for him; a table that takes no press would take presses for ever.
const kPressRounds = 30;

/// Plays the user's cards as they fall due, each with a press on the leftmost card that the table takes, until the
/// deal is over. The table ignores a press on a card that may not be played, and any press while cards fly. It gives
/// up once neither client nor the server has said anything for a while, as `progress` counts their lines, and once
/// the table has taken none of kPressRounds rounds of presses on every place of the hand.
async function playDeal(client, me, progress) {
  let rounds = 0, movesBefore = -1;
  await until(`${me}'s deal to end`, async () => {
    const seen = dealSeenBy(client.lines);
    if (seen.result) return true;
    const last = seen.moves.at(-1);
    const onTurn = !last ? seen.leader
                 : last.taker ?? (seen.moves.filter(move => move.card).length % 2 ? other(last.player) : undefined);
    if (!seen.leader || onTurn !== me) return false;
    const played = seen.moves.length;
    if (played !== movesBefore) [rounds, movesBefore] = [0, played];
    assert.ok(++rounds <= kPressRounds, `${me}'s table took none of his presses on every card, ${kPressRounds} times`);
    for (let place = 1; place <= 6 && dealSeenBy(client.lines).moves.length === played; ++place) {
      await client.click(...handPlace(place));
      // A second press within a quarter of a second would count as a double press.
      await sleep(200);
    }
    return false;
  }, kQuiet, progress);
}

// ann plays in the page, bob at the desktop.
const names = ["ann", "bob"];
const passwords = {ann: "ann-secret1", bob: "bob-secret2"};
const other = player => names.find(name => name !== player);

async function main() {
  const server = await startGameServer(serverProgram, page);
  let display, browser, desktop;
  try {
    display = await VirtualDisplay.start();
    for (const name of names) assert.equal(await register(server.port, name, passwords[name]), "0", name);
    const host = opener === "browser" ? "ann" : "bob";
    const guest = other(host);
    const lobby = {window: "lobby", onlinegame: "Schnapsen (66)", lang: "English"};

    browser = await Browser.start({width: 1280, height: 800});
    const query = new URLSearchParams({...lobby, username: "ann", password: passwords.ann});
    assert.ok((await browser.open(`http://127.0.0.1:${server.webPort}/?${query}`)).started);
    desktop = await Desktop.start(desktopProgram, display, {
      ...lobby, username: "bob", password: passwords.bob, "server-host": "127.0.0.1",
      "server-port": String(server.port),
    });
    // The page reaches the server through its WebSocket on the web port, the desktop through the game port.
    await browser.trace(new RegExp(`Connecting to 127\\.0\\.0\\.1:${server.webPort}\\b`));
    await desktop.trace(new RegExp(`Connecting to 127\\.0\\.0\\.1:${server.port}\\b`));
    const clients = {ann: browser, bob: desktop};
    // Anything that either client or the server says is progress, at this table.
    const progress = () => browser.lines.length + browser.heard + desktop.lines.length + server.lines.length;
    for (const client of Object.values(clients)) await client.trace(/sendData: V\|Schnapsen \(66\)\|General Room/);

    await seatAtSchnapsen(clients, host, guest, {progress});
    await Promise.all(names.map(name => playDeal(clients[name], name, progress)));
    // Each shows the deal's score.
    for (const client of [browser, desktop]) await client.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ ScoreSantaseWindow/);
    await browser.framesDrawn();
    await desktop.steadyCapture({x: 0, y: 0, width: 1024, height: 768});
    await browser.screenshot(path.join(shots, `mixed-table-${opener}-browser.png`));
    await desktop.screenshot(path.join(shots, `mixed-table-${opener}-desktop.png`));

    const seen = Object.fromEntries(names.map(name => [name, dealSeenBy(clients[name].lines)]));
    const [a, b] = names.map(name => seen[name]);
    assert.equal(a.player, "ann");
    assert.equal(b.player, "bob");
    assert.equal(a.trump, b.trump, "the trump card");
    assert.equal(a.leader, b.leader, "who leads");
    assert.deepEqual(a.plays, b.plays, "the cards played");
    assert.deepEqual(a.tricks, b.tricks, "the tricks' takers and points");
    assert.equal(a.result, b.result, "the deal's result");
    assert.ok(a.result, "no result");
    // Each played only what he was dealt or drew, and no card was in two places.
    const held = [...a.hand, ...b.hand, ...a.draws, ...b.draws];
    assert.equal(new Set(held).size, held.length, `a card in two hands: ${held}`);
    assert.ok(![...a.hand, ...b.hand].includes(a.trump), `the trump card in a hand: ${a.trump}`);
    for (const name of names) {
      const own = new Set([...seen[name].hand, ...seen[name].draws]);
      const played = seen[name].moves.filter(move => move.player === name).map(move => move.card);
      assert.ok(played.every(card => own.has(card)), `${name} played ${played}, holding ${[...own]}`);
    }
    const played = a.moves.filter(move => move.card).map(move => move.card);
    assert.equal(new Set(played).size, played.length, `a card played twice: ${played}`);
    assert.ok(browser.framesReceived > 0, "the page received nothing over its WebSocket");
    // The table moves for a user whose time is up, the same card as these presses choose: none may have been needed.
    for (const name of names) {
      const late = clients[name].lines.filter(line => / has run out of time for a move/.test(line));
      assert.deepEqual(late, [], `${name}'s presses did not all play`);
    }
    console.log(`     ${a.plays.length} cards, ${a.tricks.length} tricks; ${a.result}`);
  } catch (error) {
    await browser?.screenshot(path.join(shots, `mixed-table-${opener}-failed-browser.png`)).catch(() => {});
    await display?.screenshot(path.join(shots, `mixed-table-${opener}-failed-desktop.png`)).catch(() => {});
    for (const [what, lines] of [["page", browser?.lines], ["desktop", desktop?.lines], ["server", server.lines]]) {
      console.log(`     ${what}:\n${(lines ?? []).slice(-40).map(line => `     | ${line}`).join("\n")}`);
    }
    throw error;
  } finally {
    await browser?.stop();
    await desktop?.stop();
    await display?.stop();
    await server.ended();
  }
}

// Each wait gives up once both clients and the server fall silent, and the deal once the table takes no press (playDeal);
// a table whose time for a move runs out plays on for the user, and so ends its deal. What was started ends with this
// process.
const started = Date.now();
const name = `a browser client and a desktop client play a Schnapsen deal at one table, the ${opener} opening it`;
try {
  await main();
  console.log(`ok   ${name} (${Date.now() - started} ms, quiet at most ${longestSilence()} ms)`);
} catch (error) {
  console.log(`FAIL ${name}: ${error.stack}`);
  process.exit(1);
}
