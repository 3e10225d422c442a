// The page tests' own harness, on small pages of its own: node harness.mjs. Its waits must end, and a failure must
// leave nothing behind, however slow the machine. Exits 0 only if every case passed.

import assert from "node:assert/strict";
import http from "node:http";

import {Browser, endStartedSince, startedMark, startOwned} from "./browser.mjs";

/// Shows a page of a script alone.
async function show(browser, script = "") {
  await browser.call("Page.navigate", {url: `data:text/html,<body><script>${encodeURIComponent(script)}</script>`});
  await browser.until("the page", () => browser.evaluate("document.readyState === 'complete'"));
}

const cases = [];
const test = (name, body) => cases.push({name, body});

test("a wait holds while the page talks, and gives up once it has fallen silent", async browser => {
  await show(browser, "let n = 0; const t = setInterval(() => { console.log(`tick ${++n}`); " +
                      "if (n === 20) clearInterval(t); }, 100);");
  // Three seconds of silence: far longer than between two lines, and shorter than the page takes to say them all.
  await assert.rejects(browser.trace(/never said/, 3000), /nothing happened for 3000 ms/);
  assert.equal(browser.lines.at(-1), "tick 20", "it gave up while the page still talked");
});

test("a DevTools call to a page that has stopped fails, and the browser still ends", async browser => {
  await show(browser);
  await assert.rejects(browser.call("Runtime.evaluate", {expression: "for (;;) {}"}, 1000),
                       /no answer to DevTools' Runtime.evaluate in 1000 ms of silence/);
  await assert.rejects(browser.client.Runtime.evaluate({expression: "1"}, 1000), /no answer/);
});

test("a wait on a Chromium that has gone fails at once, whatever it waits for", async browser => {
  await show(browser);
  process.kill(-browser.chromium.pid, "SIGKILL");
  await assert.rejects(browser.trace(/never said/), /Chromium ended/);
});

test("the page's time passes on past a fetch that is never answered", async browser => {
  // A server of a page that asks for one more file, which it never sends.
  const server = http.createServer((request, response) => {
    if (request.url === "/") response.end("<body></body>");
  });
  await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
  try {
    await browser.call("Page.navigate", {url: `http://127.0.0.1:${server.address().port}/`});
    await browser.until("the page", () => browser.evaluate("document.readyState === 'complete'"));
    await browser.stopTime();
    await browser.evaluate(`fetch("/never").catch(() => {});
                            setTimeout(() => console.log("a second passed"), 1000);`);
    await browser.passTime(2000);
    assert.ok(browser.lines.includes("a second passed"), "the page's time stood still");
    assert.ok(browser.lines.some(line => line.startsWith("(a fetch hangs")), "the fetch was answered after all");
  } finally {
    server.closeAllConnections();
    server.close();
  }
});

test("what a case started ends with it, also what will not end when asked", async () => {
  const mark = startedMark();
  const stubborn = startOwned("bash", ["-c", "trap '' TERM; sleep 600 & wait"], {stdio: "ignore"});
  const obliging = startOwned("sleep", ["600"], {stdio: "ignore"});
  await endStartedSince(mark);
  for (const child of [stubborn, obliging]) {
    assert.throws(() => process.kill(-child.pid, 0), {code: "ESRCH"}, "something of it is still there");
  }
});

let passed = 0;
for (const {name, body} of cases) {
  let browser;
  try {
    browser = await Browser.start({width: 320, height: 200});
    await body(browser);
    console.log(`ok   ${name}`);
    ++passed;
  } catch (error) {
    console.log(`FAIL ${name}: ${error.stack}`);
  } finally {
    await browser?.stop();
  }
}
console.log(`${passed} passed, ${cases.length - passed} failed`);
process.exit(passed === cases.length ? 0 : 1);
