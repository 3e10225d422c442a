"""Runs a real fail2ban-server with the jails of docs/server.md and the filters that the server ships, over the log
file that the real server writes as a burst of guesses comes, from an IPv4 address and from many addresses of one
IPv6 network, beside a player who mistypes his password three times and a burst of logins that guess nothing: the
bursts of guesses are banned, the IPv6 one as its network, and neither the player nor the other burst is. The
fail2ban-server is the test's own, with its socket, database and configuration in a temporary folder, and a ban action
that only writes down what it bans: no firewall is touched."""

import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from clients import ask, connect, login, registration

SERVER, DOCS = sys.argv[1], Path(sys.argv[2])
BURST = 40
NETWORK = "2001:db8:1:2"
JAILS = ("velmora", "velmora-burst")
SENTINEL = "192.0.2.99"


def documented_jails():
    """The jails as docs/server.md gives them."""
    found = re.search(r"```ini\n(# /etc/fail2ban/jail\.d/velmora\.conf.*?)```", (DOCS / "server.md").read_text(),
                      re.DOTALL)
    assert found, "docs/server.md has no jails for velmora"
    return found.group(1)


def set_up(folder, log):
    """A configuration of fail2ban's in `folder`, of the documented jails over `log`."""
    configuration = folder / "fail2ban"
    for part in ("filter.d", "action.d", "jail.d"):
        (configuration / part).mkdir(parents=True)
    (configuration / "fail2ban.conf").write_text(
        "[Definition]\nloglevel = INFO\n"
        f"logtarget = {folder / 'fail2ban.log'}\nsocket = {folder / 'fail2ban.sock'}\n"
        f"pidfile = {folder / 'fail2ban.pid'}\ndbfile = {folder / 'fail2ban.sqlite3'}\ndbpurgeage = 1d\n")
    # The attackers come from loopback, which a jail would otherwise take for its own machine's, and never ban.
    (configuration / "jail.conf").write_text(
        "[DEFAULT]\nbackend = polling\nusedns = no\nignoreself = false\nfilter = %(__name__)s\n"
        "action = record[jail=%(__name__)s]\n")
    (configuration / "action.d" / "record.conf").write_text(
        "[Definition]\nactionstart =\nactionstop =\nactioncheck =\n"
        f"actionban = echo '<jail> <ip>' >> {folder / 'bans'}\nactionunban =\n")
    for name in JAILS:
        shutil.copy(DOCS / "fail2ban" / f"{name}.conf", configuration / "filter.d")
    jails = documented_jails()
    assert jails.count("/var/log/velmora-server.log") == len(JAILS), jails
    (configuration / "jail.d" / "velmora.conf").write_text(jails.replace("/var/log/velmora-server.log", str(log)))
    return configuration


def client(folder, *command):
    return subprocess.run(["fail2ban-client", "-s", folder / "fail2ban.sock", *command], capture_output=True,
                          text=True)


def status(folder, jail):
    """How many failures the jail has found, and whom it has banned."""
    said = client(folder, "status", jail).stdout
    total = re.search(r"Total failed:\s*(\d+)", said)
    banned = re.search(r"Banned IP list:\s*(.*)", said)
    assert total and banned, f"fail2ban says of {jail}:\n{said}"
    return int(total.group(1)), set(banned.group(1).split())


def wait_for(what, done):
    """Until `done` holds: each step waits for fail2ban, which looks at the log every second."""
    for _ in range(600):
        if done():
            return
        time.sleep(0.5)
    raise AssertionError(f"never {what}")


def start_server(folder, log):
    """The real server, with its standard output appended to the log, as docs/server.md has it; its game port."""
    with open(log, "a") as output:
        server = subprocess.Popen([SERVER, "--port", "0", "--web-port", "0", "--database", folder / "accounts",
                                   "--trusted-proxy", "127.0.0.1"], stdout=output)
    wait_for("listened", lambda: "Listening on 127.0.0.1 port " in log.read_text())
    port = int(re.search(r"Listening on 127\.0\.0\.1 port (\d+)", log.read_text()).group(1))
    return server, port


def main():
    if not shutil.which("fail2ban-server"):
        sys.exit("fail2ban-server is missing: scripts/packages.txt has it installed")
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        log = folder / "velmora-server.log"
        log.touch()
        configuration = set_up(folder, log)
        ban = subprocess.Popen(["fail2ban-server", "-f", "-x", "-c", configuration, "-s", folder / "fail2ban.sock",
                                "-p", folder / "fail2ban.pid"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True)
        stopped = []
        try:
            wait_for("answered", lambda: ban.poll() is not None or "pong" in client(folder, "ping").stdout)
            assert ban.poll() is None, f"fail2ban-server stopped: {ban.stderr.read()}"
            wait_for("started its jails", lambda: all(jail in client(folder, "status").stdout for jail in JAILS))

            server, port = start_server(folder, log)
            stopped.append(server)
            assert ask("127.0.0.9", port, registration("ann")) == "M|0|"
            # The player mistypes three times, and then has it right.
            for _ in range(3):
                assert ask("127.0.0.2", port, login("ann", "wrong")) == "B|"
            with connect("127.0.0.2", port) as player:
                player.sendall(login("ann").encode())
                assert player.recv(4096).startswith(b"A|")
            # Bursts of guesses at names, from one address and from a fresh address of one network for each; and one
            # of clients too old to log in, as a crowd behind one address may be.
            for i in range(BURST):
                ask("127.0.0.4", port, login(f"x{i}", "guess"))
                ask("127.0.0.1", port, login(f"y{i}", "guess"), client=f"{NETWORK}:{i + 1:x}::9")
                ask("127.0.0.5", port, login("ann", version=1))
            # At its stop the server logs the counts that it has summed so far.
            server.terminate()
            assert server.wait() == 0, "the server failed"
            written = log.read_text()

            # fail2ban has read the whole log once each jail has found what its filter finds in it.
            for jail in JAILS:
                matched = subprocess.run(["fail2ban-regex", log, configuration / "filter.d" / f"{jail}.conf"],
                                         capture_output=True, text=True, check=True).stdout
                expected = int(re.search(r"Failregex: (\d+) total", matched).group(1))
                assert expected > 0, f"{jail} finds nothing in:\n{written}"
                wait_for(f"found {expected} failures in {jail}", lambda: status(folder, jail)[0] >= expected)

            # A ban is made after its failure is found, on a thread of the jail's, in the order in which they came;
            # one that the test asks for last has each jail make those before it.
            for jail in JAILS:
                client(folder, "set", jail, "attempt", SENTINEL, *["test"] * 5)
                wait_for(f"banned in {jail}", lambda: SENTINEL in status(folder, jail)[1])
            bursts = {"127.0.0.4", f"{NETWORK}::/64"}
            banned = {jail: status(folder, jail)[1] - {SENTINEL} for jail in JAILS}
            assert banned == {"velmora": set(), "velmora-burst": bursts}, f"banned {banned}; the log:\n{written}"
            recorded = sorted(line for line in (folder / "bans").read_text().splitlines() if SENTINEL not in line)
            assert recorded == sorted(f"velmora-burst {address}" for address in bursts), recorded
            assert "127.0.0.2" not in (folder / "bans").read_text()
            assert "127.0.0.5 " in written, written
            print(f"banned {sorted(bursts)}, and not the player who mistyped; the log:\n{written}")
        finally:
            for server in stopped:
                if server.poll() is None:
                    server.kill()
            client(folder, "stop")
            try:
                ban.wait(60)
            except subprocess.TimeoutExpired:
                ban.kill()


main()
