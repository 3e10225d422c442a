"""Installs the build, moves the installation, and starts every game and a connection from there, on a home that cannot
be written."""

import os
import socket
import subprocess
import sys
import tempfile
from pathlib import Path

GAMES = ["Belote,4", "Schnapsen (66)", "Bridge,1", "Sergeant Major (3-5-8)", "OKEY", "Ludo"]


ENVIRONMENT = {
    "HOME": "/dev/null",
    "LANG": "C.UTF-8",
    "QT_QPA_PLATFORM": "offscreen",
    "QT_LOGGING_RULES": "velmora.debug=true",
    "SDL_AUDIODRIVER": "dummy",
}


def start_game(home: Path, game: str, build: str) -> None:
    with subprocess.Popen([home / "bin/velmora", "--pcgame", game], env=ENVIRONMENT, cwd="/", stderr=subprocess.PIPE,
                          encoding="utf-8") as client:
        try:
            for line in client.stderr:
                assert "ГРЕШКА" not in line or "this run only" in line, line
                if "GameLoadComplete" in line:
                    assert build not in Path(f"/proc/{client.pid}/maps").read_text(), "it loads from the build tree"
                    return
            raise AssertionError(f"{game} did not start")
        finally:
            client.kill()


def go_online(home: Path) -> None:
    """The network, a plugin, comes from the moved installation too."""
    with socket.create_server(("127.0.0.1", 0)) as server:
        server.settimeout(60)
        login = ["--window", "lobby", "--username", "ann", "--password", "x", "--server-host", "127.0.0.1",
                 "--known-hosts", "127.0.0.1", "--server-port", str(server.getsockname()[1])]
        with subprocess.Popen([home / "bin/velmora", *login], env=ENVIRONMENT, cwd="/",
                              stderr=subprocess.DEVNULL) as client:
            try:
                server.accept()[0].close()
                maps = Path(f"/proc/{client.pid}/maps").read_text()
                assert str(home / "lib/velmora/extensions/Network.so") in maps, "no network plugin from the installation"
            finally:
                client.kill()


def main(cmake: str, build: str) -> None:
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([cmake, "--install", build, "--prefix", f"{folder}/first"], check=True, stdout=subprocess.DEVNULL)
        home = Path(folder, "first").rename(Path(folder, "moved elsewhere"))
        subprocess.run([home / "bin/velmora-server", "--help"], check=True, stdout=subprocess.DEVNULL)
        for game in GAMES:
            start_game(home, game, os.path.realpath(build) + "/")
        go_online(home)


if __name__ == "__main__":
    main(*sys.argv[1:])
