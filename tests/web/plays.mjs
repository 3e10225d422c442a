// Whole deals and games played as a person plays them, by presses of the mouse or taps of a finger, on a page of any
// size in either of its modes. A point is given on the table, in its own units ({table: [x, y]}), or in a window, in
// the window's units from its top left corner ({window: id, at: [x, y]}); the program tells where both stand
// (velmoraStage()).

import assert from "node:assert/strict";
import path from "node:path";

/// What a deal and a whole game may take of the page's own time, which a busy machine does not shorten: a deal takes
/// about a minute of it.
const kDealTime = 10 * 60000, kGameTime = 60 * 60000;

/// Where a point on the table or in a window lies in the page.
export async function pointOf(browser, place) {
  const stage = await browser.stage();
  assert.ok(stage, "the stage is not shown yet");
  const onStage = ([x, y], at) => [stage.x + (at.x + x * at.scale) * stage.scale,
                                   stage.y + (at.y + y * at.scale) * stage.scale];
  if (place.table) return onStage(place.table, stage.table);
  const part = stage.parts.findLast(part => part.name === place.window);
  assert.ok(part, `no window ${place.window} on the stage`);
  return onStage(place.at, part);
}

/// Presses by the mouse.
export const mouse = browser => ({
  async press(place) {
    await browser.press(...await pointOf(browser, place));
  },
  async doublePress(place) {
    await browser.doublePress(...await pointOf(browser, place));
  },
});

/// Taps of a finger on a touch screen.
export const finger = browser => ({
  async press(place) {
    await browser.tap(...await pointOf(browser, place));
  },
  async doublePress(place) {
    await browser.doubleTap(...await pointOf(browser, place));
  },
});

/// What the program traces of a card game's play, read as it comes: the windows that open, in order, each card played
/// and each trick taken, and so whose card is awaited (`due`, null while a trick is complete). `follow()` takes in the
/// lines that are new; `read` counts those taken in.
export function followPlay(browser) {
  const play = {read: 0, opened: [], cards: 0, ownCards: 0, inTrick: 0, due: null, contract: null, firstSeat: null};
  play.follow = () => {
    for (; play.read < browser.lines.length; ++play.read) {
      const line = browser.lines[play.read];
      const window = /ДОБАВЯНЕ НА ПРОЗОРЕЦ (\w+)/.exec(line)?.[1];
      if (window) play.opened.push(window);
      // A Belote play's start names its contract and who leads; each trick taken names who leads the next.
      const begun = /ИГРА: contract (\d+), seat (\d) leads/.exec(line);
      if (begun) play.contract = Number(begun[1]);
      const leads = begun?.[2] ?? /ВЗЯТКА: seat (\d)/.exec(line)?.[1];
      if (leads) [play.due, play.inTrick] = [Number(leads), 0];
      const card = /КАРТА: seat (\d)/.exec(line)?.[1];
      if (card) {
        if (++play.cards === 1) play.firstSeat = Number(card);
        if (card === "1") ++play.ownCards;
        play.due = ++play.inTrick < 4 ? Number(card) % 4 + 1 : null;
      }
    }
  };
  return play;
}

/// Presses each place in turn until a card is played, and tells whether one was. The table takes two presses within a
/// quarter of a second of its time as one double press, which plays nothing, so each press has a third of a second of
/// the page's time to itself, in which the card that it played is traced.
async function pressCards(browser, input, play, places) {
  const before = play.cards;
  for (const place of places) {
    await input.press(place);
    await browser.passTime(300);
    play.follow();
    if (play.cards > before || play.opened.length) break;
  }
  return play.cards > before;
}

/// A Belote deal against the computer, from its first bid to its score window, which is left open. The user passes at
/// every bidding, declares what the announcement window offers, and plays each of his cards by trying them in turn.
/// Resolves to what it saw, with `read` the number of trace lines taken in. With `ownCards` the deal stops once the
/// user has played that many cards and his turn has come again, and the play is left as it stands.
export async function playBeloteDeal(browser, input, shots, prefix = "belote", {ownCards = 8} = {}) {
  const bidPass = {window: "NaddavaneBelotWindow", at: [52, 301]};
  const announcementOk = {window: "AnnouncementBelotWindow", at: [47, 111]};
  // His cards fill the places of his hand from the left.
  const ownCard = place => ({table: [195 + 57 * place, 460]});
  const play = followPlay(browser);
  let bids = 0, announcements = 0;

  // The computer's seats bid and play on the table's ticks, which the page's clock runs through as fast as the page
  // can follow.
  await browser.stopTime();
  for (;;) {
    assert.ok(browser.pageTime < kDealTime,
              `no score window after ${bids} bids and ${play.ownCards} cards of the user, in ${kDealTime} ms of the ` +
              "page's time");
    play.follow();
    if (play.ownCards === ownCards && play.due === 1 && ownCards < 8) return {bids, announcements, read: play.read};
    const window = play.opened.shift();
    if (window === "ScoreBelotWindow") break;
    if (window === "NaddavaneBelotWindow") {
      if (++bids === 1) await browser.screenshotInTime(path.join(shots, `${prefix}-bidding.png`));
      await input.press(bidPass);
    } else if (window === "AnnouncementBelotWindow") {
      // Its boxes are ticked already: OK declares them.
      if (++announcements === 1) await browser.screenshotInTime(path.join(shots, `${prefix}-announcement.png`));
      await input.press(announcementOk);
    } else if (!window && play.due === 1) {
      // Only a card that may be played answers a press.
      await pressCards(browser, input, play, [...Array(8 - play.ownCards).keys()].map(ownCard));
    }
    if (!play.opened.length) await browser.passTime(250);
  }
  // The user's cards are played only by his presses, so the deal could not have ended without them. His bidding
  // window opens on each of his turns, but for all trumps standing where nobody may double: then it closes by itself.
  assert.ok(bids > 0 || play.contract === 6, `the user was never asked to bid, and the contract is ${play.contract}`);
  assert.equal(play.ownCards, 8, "the user did not play his eight cards");
  await browser.screenshotInTime(path.join(shots, `${prefix}-score.png`));
  return {bids, announcements, read: play.read};
}

/// The picture that the page shows as the mouse's pointer, by its file's name: over a card of the user's, "HAND1" if it
/// may be played, "CURSOR3" if not, and "HAND3" while another seat is due; "" for the system's pointer, anywhere else.
const pointerPicture = browser => browser.evaluate(
  `getComputedStyle(document.getElementById("screen")).cursor.match(/cursors\\/(\\w+)\\./)?.[1] ?? ""`);

/// The page's time that a mouse's move may take to arrive with the page's clock stopped: it comes with a frame.
const kMoveTime = 60000;

/// With the page's clock stopped, moves the mouse to a point of the page, and waits until the page has had the move.
async function moveTo(browser, [x, y]) {
  await browser.mouse("mouseMoved", x, y);
  const arrived = `(([atX, atY]) => Math.abs(atX - ${x}) < 1 && Math.abs(atY - ${y}) < 1)(window.lastMouseMove ?? [])`;
  for (let passed = 0; !await browser.evaluate(arrived); passed += 16) {
    assert.ok(passed < kMoveTime, `the mouse's move to ${x}, ${y} did not arrive in ${passed} ms of the page's time`);
    await browser.passTime(16);
  }
}

/// With the page's clock stopped, the pointer that the page shows at a place, once it has taken the move there in: from
/// a point of the table where nothing of the user's lies, whose pointer is the arrow.
async function pointerAt(browser, place) {
  await moveTo(browser, await pointOf(browser, {table: [390, 330]}));
  for (let passed = 0; await pointerPicture(browser) !== ""; passed += 50) {
    assert.ok(passed < kMoveTime, `the page shows the pointer ${await pointerPicture(browser)} where nothing lies`);
    await browser.passTime(50);
  }
  await moveTo(browser, await pointOf(browser, place));
  // The program takes in what arrived as its clock runs on.
  await browser.passTime(50);
  return pointerPicture(browser);
}

/// The user's card, from the places given: presses the first whose card the page shows that he may play, once it is
/// pressable, and resolves once the card has been traced. False if none may be played yet, as while the card before
/// is on its way, or the trick still shows.
async function pressPlayable(browser, input, play, places) {
  for (const place of places) {
    const picture = await pointerAt(browser, place);
    if (picture === "HAND3") return false;
    if (picture !== "HAND1") continue;
    const before = play.cards;
    await input.press(place);
    for (let passed = 0; play.cards === before; passed += 50) {
      assert.ok(passed < kMoveTime, `a press on a card that the page showed playable played nothing in ${passed} ms ` +
                                    "of its time");
      await browser.passTime(50);
      play.follow();
    }
    return true;
  }
  return false;
}

/// A Bridge deal against the computer, from its first call to its result window. The user calls seven no trumps at
/// once, the highest bid, and passes after it, so that his side declares whatever the others call. He declares unless
/// his partner named no trumps before him: then the computer plays both hands of the side, and this resolves as soon
/// as the opening lead shows it, to `{partnerDeclares: true}`. The user plays from his hand, which runs from the left,
/// and from the dummy's, a column of each suit across the top, each pressed at the edge of its head card, as the mouse's
/// pointer over it shows that its card may be played. Resolves to his calls and the cards that his presses played.
export async function playBridgeDeal(browser, input, shots, prefix = "bridge") {
  const bidding = "NaddavaneBridgeWindow";
  const sevenNoTrumps = {window: bidding, at: [216, 229]}, pass = {window: bidding, at: [300, 74]};
  const ownCard = place => ({table: [160 + 33 * place, 450]});
  const dummysSuits = [510, 420, 300, 210].map(x => ({table: [x + 20, 19]}));
  const play = followPlay(browser);
  let calls = 0, pressed = 0, result = null;

  // Where the page has had the mouse's last move, in its pixels.
  await browser.evaluate(`addEventListener("mousemove", event => {
    window.lastMouseMove = [event.clientX, event.clientY];
  }, true)`);
  await browser.stopTime();
  while (!result) {
    assert.ok(browser.pageTime < kDealTime,
              `no result after ${calls} calls and ${play.cards} cards, ${pressed} of them pressed, in ${kDealTime} ` +
              "ms of the page's time");
    play.follow();
    // The opening lead is the declarer's left-hand opponent's.
    if (play.cards && play.firstSeat === 4) return {partnerDeclares: true};
    const window = play.opened.shift();
    if (/^Result/.test(window ?? "")) {
      result = window;
    } else if (window === bidding) {
      if (++calls === 1) await browser.screenshotInTime(path.join(shots, `${prefix}-bidding.png`));
      await input.press(calls === 1 ? sevenNoTrumps : pass);
    } else if (!window && (play.due === 1 || play.due === 3)) {
      // The user's turn, from his hand or the dummy's.
      const places = play.due === 1 ? [...Array(13 - play.ownCards).keys()].map(ownCard) : dummysSuits;
      if (await pressPlayable(browser, input, play, places)) ++pressed;
    }
    if (!play.opened.length) await browser.passTime(250);
  }
  assert.equal(play.cards, 52, "not every card was played");
  // The declarer's and the dummy's cards were each played by a press.
  assert.equal(pressed, 26);
  await browser.screenshotInTime(path.join(shots, `${prefix}-result.png`));
  return {calls, pressed, result};
}

/// The Belote score window's OK.
export const beloteScoreOk = {window: "ScoreBelotWindow", at: [460, 385]};

/// A whole Ludo game against the computer, to its winner's window: the user throws the die and moves his pawns.
/// Resolves to his throws and moves, and the trace lines of the end.
export async function playLudoGame(browser, input, shots, prefix = "ludo") {
  const die = {table: [500, 400]};
  const yard = new Map([[1, [588, 432]], [2, [550, 432]], [3, [550, 470]], [4, [588, 470]]]);
  // Where the user's pawns stand, as the program traces each move and each capture: the area, its step and the point.
  const pawns = new Map([...yard].map(([pawn, at]) => [pawn, {area: "yard", at}]));
  let read = 0, throws = 0, moves = 0, thrown = null;
  /// Reads the new trace lines; true if a seat threw or moved.
  const follow = () => {
    let news = false;
    for (; read < browser.lines.length; ++read) {
      const line = browser.lines[read];
      const moved = /ХОД: seat 1, pawn (\d), to (\w+) (\d+) at (\d+), (\d+)/.exec(line);
      if (moved) {
        pawns.set(Number(moved[1]), {area: moved[2], step: Number(moved[3]), at: [Number(moved[4]), Number(moved[5])]});
        ++moves;
        thrown = null;
      }
      const captured = /БЛЪСКАНЕ \d+: seat 1, pawn (\d)/.exec(line);
      if (captured) pawns.set(Number(captured[1]), {area: "yard", at: yard.get(Number(captured[1]))});
      const threw = /ЗАР (\d): seat (\d)$/.exec(line);
      if (threw?.[2] === "1") { ++throws; thrown = Number(threw[1]); }
      news ||= Boolean(threw || /ХОД|InitRezDlg/.test(line));
    }
    return news;
  };
  const ended = () => browser.lines.some(line => /InitRezDlg: IsFinnished/.test(line));
  // What the user knows of his pawns: only a six takes one out of its yard, one that is home stays there, and none
  // goes past home, six steps along its lane.
  const mayMove = ({area, step}, die) =>
    area === "yard" ? die === 6 : area === "track" || (area === "lane" && step + die <= 6);

  // The computer's seats throw and move on the table's tick, a second apart at the fastest speed that the Speed window
  // offers. The page's clock runs on through them as fast as the page can follow; a whole tick in which nobody throws
  // or moves is the user's turn.
  await browser.stopTime();
  while (!ended()) {
    assert.ok(browser.pageTime < kGameTime,
              `no end after ${throws} throws and ${moves} moves of the user, in ${kGameTime} ms of the page's time`);
    await browser.passTime(1500);
    if (follow() || ended()) continue;
    await input.press(die);
    follow();
    if (thrown === null) continue;
    // A double press moves a pawn that may move. Any pawn in the yard leaves it as well as another.
    const tried = new Set();
    for (const pawn of pawns.values()) {
      const place = pawn.area === "yard" ? "yard" : String(pawn.at);
      if (!mayMove(pawn, thrown) || tried.has(place)) continue;
      tried.add(place);
      await input.doublePress({table: pawn.at});
      follow();
      if (thrown === null) break;
    }
    // A throw that no pawn can use is dropped at the next tick.
    thrown = null;
  }
  assert.ok(moves > 0, "the user never moved");
  const end = browser.lines.findIndex(line => /InitRezDlg: IsFinnished/.test(line));
  const winner = await browser.traceInTime(/ДОБАВЯНЕ НА ПРОЗОРЕЦ/, 5000, end);
  await browser.screenshotInTime(path.join(shots, `${prefix}-winner.png`));
  return {throws, moves, end: browser.lines[end], winner};
}
