"""Has the real server log a mixed attack, each attacker from an address of its own on loopback, and runs fail2ban's
own fail2ban-regex with the filter that the server ships over that log: every failure is matched, with the address
that it came from, and no address that a client wrote into a name or a line for the log is matched at all."""

import collections
import re
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from clients import ask, connect, login, registration

SERVER, FILTER = sys.argv[1], sys.argv[2]
FORGED = "10.9.9.9"
SUMMING = 5  # seconds, in which the refusals of a kind from an address after its first line are only counted


def hang_up(address, port, sent):
    with connect(address, port) as client:
        client.sendall(sent)


def shake_hands_badly(address, port):
    """A TLS 1.2 client that offers only a cipher without forward secrecy, which the server does not take."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.set_ciphers("AES128-SHA")
    with connect(address, port) as client:
        try:
            context.wrap_socket(client).close()
        except ssl.SSLError:
            return
    raise AssertionError("the server took a cipher without forward secrecy")


def main():
    if not shutil.which("fail2ban-regex"):
        sys.exit("fail2ban-regex is missing: scripts/packages.txt has it installed")
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-keyout", folder / "key.pem", "-out", folder / "cert.pem", "-subj", "/CN=localhost",
                        "-days", "2"], check=True, capture_output=True)
        server = subprocess.Popen([SERVER, "--port", "0", "--web-port", "0", "--database", folder / "accounts",
                                   "--tls-cert", folder / "cert.pem", "--tls-key", folder / "key.pem"],
                                  stdout=subprocess.PIPE, text=True)
        log = []
        reader = threading.Thread(target=lambda: log.extend(server.stdout))
        game, web = (int(server.stdout.readline().split()[-1]) for _ in range(2))
        reader.start()

        assert ask("127.0.0.9", game, registration("ann")) == "M|0|"
        # Ten wrong passwords lock the name out at this address; once their sums are logged, one more is refused
        # for that, in a line of its own.
        for _ in range(10):
            ask("127.0.0.4", game, login("ann", "wrong"))
        for _ in range(3):
            ask("127.0.0.2", game, login("ann", "wrong"))
        for name in ("nobody", "noone"):
            ask("127.0.0.3", game, login(name))
        # A crowd of old clients behind one address guesses nothing: neither its lines nor their sum is a failure.
        for _ in range(7):
            ask("127.0.0.16", game, login("ann", version=1))
        # Handshakes that fail, on both ports, and one that is cut off.
        shake_hands_badly("127.0.0.5", game)
        shake_hands_badly("127.0.0.5", web)
        hang_up("127.0.0.6", game, b"\x16\x03\x01")
        ask("127.0.0.7", game, "%|x|")
        # Another's address, in names that are tried and in the lines that clients send for the log.
        ask("127.0.0.10", game, login(FORGED))
        ask("127.0.0.11", game, login(f"x: wrong password\n{FORGED} failed to log in as y"))
        ask("127.0.0.12", game, registration(FORGED))
        ask("127.0.0.13", game, login(FORGED, version=1))
        ask("127.0.0.14", game, f"Y|{FORGED} failed to log in as x: wrong password|", until_closed=False)
        with connect("127.0.0.15", game) as ann:
            ann.sendall(login("ann").encode())
            assert ann.recv(4096).startswith(b"A|")
            ann.sendall(f"Y|2026-01-01T00:00:00 {FORGED} failed to log in as ann: wrong password|".encode())
            ann.sendall(b"J|1|")
            ann.recv(4096)
        def sums():
            return sum(" 127.0.0.4 failed to log in " in line and " more times in " in line for line in log)

        while sums() == 0:
            time.sleep(0.1)
        # Until a period of the summing has passed without a refusal from the address, which then begins afresh.
        while True:
            before = sums()
            time.sleep(SUMMING + 1)
            if sums() == before:
                break
        assert ask("127.0.0.4", game, login("ann")).startswith("T|")

        server.terminate()
        assert server.wait() == 0, "the server failed"
        reader.join()
    descriptor, logged = tempfile.mkstemp(suffix=".log")
    with open(descriptor, "w") as file:
        file.write("".join(log))

    said = "".join(log)
    for shown in (f"127.0.0.10 failed to log in as {FORGED}: no such user",
                   f"127.0.0.11 failed to log in as x: wrong password?{FORGED} failed to log...: no such user",
                   f"127.0.0.12 failed to register as {FORGED}: ",
                   f"127.0.0.13 failed to log in as {FORGED}: version 1 is too old",
                   f"127.0.0.14 says {FORGED} failed to log in as x: wrong password",
                   f"ann@127.0.0.15 says 2026-01-01T00:00:00 {FORGED} failed to log in as ann: wrong password",
                   "127.0.0.4 failed to log in as ann: too many wrong passwords for the name",
                   "127.0.0.16 failed to log in as ann: version 1 is too old",
                   "127.0.0.16 was turned away at the login 6 more times in ",
                   "127.0.0.5 failed to open TLS on the game port: the handshake failed: no shared cipher",
                   "127.0.0.5 failed to open TLS on the web port: the handshake failed: no shared cipher",
                   "127.0.0.6 failed to open TLS on the game port: hung up during the handshake"):
        assert shown in said, f"the log has no line with {shown!r}:\n{said}"

    matched = subprocess.run(["fail2ban-regex", "--out", "<ip> <matches>", logged, FILTER], check=True,
                             capture_output=True, text=True).stdout.splitlines()
    Path(logged).unlink()
    stamp = r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d"
    found = collections.Counter()
    for line in matched:
        address, whole = line.split(" ", 1)
        assert re.match(rf"{stamp} {re.escape(address)} ", whole), f"{address} is not the address of: {whole}"
        found[address] += 1
    # Each line of these addresses is a failure; the others' lines are not, however they read.
    attackers = {f"127.0.0.{n}" for n in (2, 3, 4, 5, 6, 7, 10, 11)}
    expected = collections.Counter(line.split(" ")[1] for line in log if line.split(" ")[1] in attackers)
    assert set(expected) == attackers, f"the log has no line of {attackers - set(expected)}:\n{said}"
    assert found == expected, f"matched {dict(found)}, not {expected}; the log:\n{said}"
    print(f"{sum(found.values())} failures matched, by {len(found)} addresses; none by {FORGED}")


main()
