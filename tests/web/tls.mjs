// The page over https and wss from the game server itself, with a certificate that the test makes and a server that
// takes TLS only: node tls.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER. Chromium trusts that certificate's key and
// nothing more. Exits 0 only if the page came over https and logged in over wss.

import assert from "node:assert/strict";
import {execFileSync, spawn} from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import tls from "node:tls";

import {Browser, collectLines, kQuiet, until} from "./browser.mjs";

const [page, shots, serverProgram] = process.argv.slice(2);
if (!serverProgram) throw new Error("usage: node tls.mjs PAGE_FOLDER SCREENSHOT_FOLDER GAME_SERVER");

/// An authority of the test's own, and a certificate that it signed for 127.0.0.1 and localhost.
function makeCertificate(folder) {
  const openssl = (...args) => execFileSync("openssl", args, {cwd: folder, stdio: ["ignore", "ignore", "pipe"]});
  const newKey = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"];
  openssl("req", "-x509", ...newKey, "-keyout", "authority.key", "-out", "authority.pem", "-days", "2",
          "-subj", "/CN=Velmora Page Test Authority");
  openssl("req", ...newKey, "-keyout", "key.pem", "-out", "request.csr", "-subj", "/CN=localhost");
  fs.writeFileSync(path.join(folder, "names.ext"), "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
  openssl("x509", "-req", "-in", "request.csr", "-CA", "authority.pem", "-CAkey", "authority.key", "-CAcreateserial",
          "-out", "certificate.pem", "-days", "2", "-extfile", "names.ext");
  const file = name => path.join(folder, name);
  const certificate = new crypto.X509Certificate(fs.readFileSync(file("certificate.pem")));
  // What Chromium's --ignore-certificate-errors-spki-list takes: the hash of the certificate's public key.
  const keyHash = crypto.createHash("sha256")
    .update(certificate.publicKey.export({type: "spki", format: "der"})).digest("base64");
  return {authority: file("authority.pem"), certificate: file("certificate.pem"), key: file("key.pem"), keyHash};
}

async function startServer(folder, certificate) {
  const child = spawn(serverProgram, ["--port", "0", "--web-port", "0", "--web", page,
                                      "--database", path.join(folder, "accounts.sqlite"),
                                      "--tls-cert", certificate.certificate, "--tls-key", certificate.key, "--tls-only"],
                      {stdio: ["ignore", "pipe", "pipe"]});
  const lines = [];
  collectLines(child.stdout, lines);
  collectLines(child.stderr, lines);
  let ended = null;
  child.on("exit", code => { ended = `the game server ended (${code}): ${lines.join("\n")}`; });
  const portIn = pattern => () => {
    if (ended) throw new Error(ended);
    return lines.map(line => line.match(pattern)).find(Boolean)?.[1];
  };
  // Each line that the server writes is progress.
  const port = Number(await until("the game port", portIn(/Listening on \S+ port (\d+)/), kQuiet, () => lines.length));
  const webPort = Number(await until("the web port", portIn(/Listening on \S+ web port (\d+)/), kQuiet,
                                     () => lines.length));
  return {port, webPort, lines, stop: () => child.kill()};
}

/// Writes one message on a new connection, and gives all that comes back until the server closes it.
function exchange(connect, message) {
  return new Promise((resolve, reject) => {
    const socket = connect(() => socket.write(message));
    let answer = "";
    socket.setEncoding("utf8");
    socket.on("data", chunk => { answer += chunk; });
    socket.on("close", () => resolve(answer));
    socket.on("error", reject);
    socket.setTimeout(kQuiet, () => reject(new Error(`no end to the answer to ${message.slice(0, 2)}`)));
  });
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-tls-"));
const certificate = makeCertificate(folder);
const server = await startServer(folder, certificate);
// Chromium is started through a script that adds the flag, for the harness starts it with its own.
const chromium = path.join(folder, "chromium");
fs.writeFileSync(chromium, `#!/bin/sh\nexec ${JSON.stringify(process.env.CHROMIUM || "chromium")} ` +
                           `--ignore-certificate-errors-spki-list=${certificate.keyHash} "$@"\n`, {mode: 0o755});
process.env.CHROMIUM = chromium;
let browser;
let failed = false;
try {
  const secure = ready => tls.connect({host: "127.0.0.1", port: server.port, ca: fs.readFileSync(certificate.authority)},
                                      ready);
  const fields = ["anna", "Tester", "anna@example.org", "anna", "secret1", "test-anna", "456", "English", "Bulgaria",
                  "0"];
  assert.match(await exchange(secure, `I|${fields.join("|")}|`), /^M\|0\|/, "the registration over TLS");
  const plain = ready => net.connect(server.port, "127.0.0.1", ready);
  assert.equal(await exchange(plain, "A|anna|secret1|456|English|test-anna|2|"), "*|L|", "a plain login");

  browser = await Browser.start();
  const sockets = [];
  browser.client.Network.webSocketCreated(({url}) => sockets.push(url));
  const site = `https://127.0.0.1:${server.webPort}/`;
  const state = await browser.open(`${site}?window=lobby&username=anna&password=secret1`);
  assert.ok(state.started, JSON.stringify(state));
  await browser.trace(/ДОБАВЯНЕ НА ПРОЗОРЕЦ lobby/);
  assert.ok(sockets.some(url => url.startsWith(`wss://127.0.0.1:${server.webPort}`)), sockets.join(", "));
  assert.ok(browser.framesReceived > 0, "the server sent nothing");
  assert.ok(server.lines.some(line => /anna@127\.0\.0\.1 logged in/.test(line)), server.lines.join("\n"));
  await browser.pastFrame();
  await browser.screenshot(path.join(shots, "lobby-over-tls.png"));
  console.log(`ok - the page over https and wss from the game server (${state.milliseconds} ms to start)`);
} catch (error) {
  failed = true;
  console.log(`not ok - the page over https and wss from the game server: ${error.stack}`);
  console.log(server.lines.slice(-20).join("\n"));
} finally {
  await browser?.stop();
  server.stop();
  fs.rmSync(folder, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
