// Emoji sequences drawn whole, at a Schnapsen table of two pages through the real game server:
// node emoji_sequences.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER. ann writes chat lines of sequences from
// writing_systems.mjs, joined, with skin tones, flags, keycaps and the red heart; in her field, in both histories and
// in the bubble on bob's table each line is as wide as a line of as many single emoji, one picture each, and the
// heart is red. A heart and digits written as text are drawn as they were before the emoji typeface came. Exits 0
// only if every case passed.
// Points are in stage units, the page's pixels at 1280 x 800 (browser.mjs).

import assert from "node:assert/strict";
import path from "node:path";

import {caseList, gameServers, runCases, seatAnnAndBob} from "./browser.mjs";
import {samples} from "./writing_systems.mjs";

const [page, shots, gameServer] = process.argv.slice(2);
if (!page || !shots || !gameServer) {
  throw new Error("usage: node emoji_sequences.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER");
}

const {cases, test} = caseList();
const {servers, startServer} = gameServers(gameServer, page);

const sample = script => samples.find(row => row.script === script).text.split(" ");
/// The sequences to draw.
const kSequences = [
  ...sample("Emoji with skin tones"), ...sample("Emoji joined by zero width joiners"), ...sample("Flags"),
  ...sample("Keycaps"), "❤\u{FE0F}",
];
// The lines to draw them in, each ending in a letter whose place tells the line's width: every picture of the emoji
// typeface is as wide as the others, and a sequence drawn in pieces makes the line wider. Each line is short enough
// to stay in one row of a bubble, which ends a row at a blank from its 26th character (UTF-16 unit) on.
const kLines = kSequences.reduce((lines, sequence) => {
  if (lines.length && `${[...lines.at(-1), sequence].join(" ")} x`.length <= 26) lines.at(-1).push(sequence);
  else lines.push([sequence]);
  return lines;
}, []).map(line => `${line.join(" ")} x`);
/// A line of as many single emoji as a line of sequences has sequences, each a picture of the emoji typeface (the
/// page's own has a few emoji, such as 😀, of its own width).
const single = line => line.replace(/\S+(?= )/gu, "🎉");
/// A heart and digits as text, which the emoji typeface must leave to the page's own.
const kText = "❤ 1 7 0 21 x";

/// The lines of text in a capture, top to bottom, each as the runs of ink between its blanks, {left, coloured, red},
/// in pixels. Ink is dark or coloured against a light ground; a blank is two columns without ink; a run one column
/// wide is a field's cursor. In a bubble, only its body, of its own pale yellow, is read.
async function readLines(browser, png, bubble) {
  return browser.inspectPixels(png, `image => {
    const {width, height, data} = image;
    const at = (x, y) => data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3);
    const saturation = (x, y) => Math.max(...at(x, y)) - Math.min(...at(x, y));
    const red = (x, y) => at(x, y)[0] - Math.max(at(x, y)[1], at(x, y)[2]) > 80;
    // Two pixels in from each side: a field's frame is not its text.
    let [left, right, top, bottom] = [2, width - 3, 2, height - 3];
    if (${bubble}) {
      const widest = [];
      for (let y = 0; y < height; ++y) {
        let run = {left: 0, right: -1}, start = -1;
        for (let x = 0; x <= width; ++x) {
          const [r, g, b] = x < width ? at(x, y) : [0, 0, 0];
          const body = r > 250 && g > 250 && Math.abs(b - 225) < 6;
          if (body && start < 0) start = x;
          if (!body && start >= 0) {
            if (x - 1 - start > run.right - run.left) run = {left: start, right: x - 1};
            start = -1;
          }
        }
        widest.push(run);
      }
      const most = Math.max(...widest.map(run => run.right - run.left));
      const rows = widest.flatMap((run, y) => run.right - run.left >= most - 4 ? [y] : []);
      const body = widest[rows[0]];
      [left, right, top, bottom] = [body.left + 2, body.right - 2, rows[0], rows.at(-1)];
    }
    const ink = (x, y) => saturation(x, y) > 40 || at(x, y).reduce((sum, value) => sum + value) / 3 < 140;
    const lines = [];
    for (let y = top; y <= bottom; ++y) {
      let inked = false;
      for (let x = left; x <= right && !inked; ++x) inked = ink(x, y);
      if (!inked) continue;
      if (lines.at(-1)?.bottom === y - 1) lines.at(-1).bottom = y;
      else lines.push({top: y, bottom: y});
    }
    return lines.map(line => {
      const runs = [];
      let run = null, blank = 0;
      for (let x = left; x <= right; ++x) {
        let inked = false, coloured = false, reddish = false;
        for (let y = line.top; y <= line.bottom; ++y) {
          inked ||= ink(x, y);
          coloured ||= saturation(x, y) > 40;
          reddish ||= red(x, y);
        }
        if (inked) {
          if (!run || blank >= 2) runs.push(run = {left: x, right: x, coloured, red: reddish});
          run.right = x;
          run.coloured ||= coloured;
          run.red ||= reddish;
          blank = 0;
        } else {
          ++blank;
        }
      }
      return runs.filter(run => run.right > run.left).map(({left, coloured, red}) => ({left, coloured, red}));
    });
  }`);
}

/// The runs of a place's newest line, as `readLines` gives them: the field's one line, the bubble's last and a
/// history's last, past its time and name. They are read once the page has drawn what it took in last and two
/// readings in a row agree: a bubble fades in, and a picture may come a moment after its line.
async function newest(browser, clip, kind, count) {
  await browser.framesDrawn();
  const read = async () => JSON.stringify(await readLines(browser, await browser.capture(clip), kind === "bubble"));
  const lines = JSON.parse(await browser.steady(`the ${kind}'s lines`, read, 250));
  assert.ok(lines.length > 0, "the place shows a line");
  return lines.at(-1).slice(-count);
}

/// Writes a line into ann's field and reads it there, sends it, and reads it in both histories and the bubble. `heard`
/// gives what bob's page has heard from the server.
async function drawn({ann, bob, heard}, line) {
  const [annsBar, bobsBar, {table}] = [await ann.chatBar(), await bob.chatBar(), await bob.stage()];
  const bubble = {x: table.x + 300, y: table.y + 55, width: 280, height: 64};
  const count = line.split(" ").length;
  await ann.client.Input.insertText({text: line});
  const seen = {"ann's field": await newest(ann, annsBar.field, "field", count)};
  await ann.key("Enter", "Enter", 13);
  await bob.until(`bob's page to hear ${line}`, () => heard().includes(`S|ann : ${line}|`));
  seen["ann's history"] = await newest(ann, annsBar.history, "history", count);
  seen["bob's history"] = await newest(bob, bobsBar.history, "history", count);
  seen["the bubble on bob's table"] = await newest(bob, bubble, "bubble", count);
  return seen;
}

test("each emoji sequence is drawn as one picture, and a heart and digits as text", async browsers => {
  const server = await startServer();
  try {
    const {ann, bob} = await seatAnnAndBob(browsers, server);
    const table = {ann, bob, heard: bob.hearServer()};
    await ann.click(...(await ann.chatBar()).input);
    await ann.typingFocused("in the chat line");
    // The text line first, before any line asks for the emoji typeface, and once more after it has come.
    const textBefore = await drawn(table, kText);
    await drawn(table, single(kLines[0]));
    for (const browser of [ann, bob]) {
      await browser.until("the emoji typeface to come", () => browser.lines.some(
        seen => seen.includes("The fallback typeface for emoji is in")));
    }
    const pieces = [];
    for (const [index, line] of kLines.entries()) {
      const wanted = await drawn(table, single(line));
      const seen = await drawn(table, line);
      await ann.screenshot(path.join(shots, `emoji-sequences-${index + 1}-ann.png`));
      await bob.screenshot(path.join(shots, `emoji-sequences-${index + 1}-bob.png`));
      for (const [place, runs] of Object.entries(seen)) {
        // Where glyphs fall on a fraction of a pixel, a line may end a pixel apart.
        const [end, wantedEnd] = [runs.at(-1).left, wanted[place].at(-1).left];
        if (Math.abs(end - wantedEnd) > 1) {
          pieces.push(`${place} draws ${line} to ${end}, ${single(line)} to ${wantedEnd}`);
        }
      }
    }
    assert.deepEqual(pieces, [], "lines whose sequences are drawn in pieces");
    // The heart with U+FE0F is the emoji typeface's, red, as wide as the page's own black one.
    const hearts = Object.entries(await drawn(table, "❤\u{FE0F} x"));
    assert.deepEqual(hearts.filter(([, runs]) => !runs.at(-2).red).map(([place]) => place), [],
                     "places that draw the heart with U+FE0F as the page's own black one");
    const textAfter = await drawn(table, kText);
    assert.deepEqual(textAfter, textBefore, `${kText} as drawn before the emoji typeface came`);
    assert.ok(Object.values(textAfter).flat().every(run => !run.coloured), `${kText} drawn as text`);
  } finally {
    server.stop();
  }
});

await runCases(cases, {shots, label: "emoji-sequences", servers});
