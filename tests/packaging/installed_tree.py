"""Installs the build, moves the installation, and starts every game from there, on a home that cannot be written."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

GAMES = ["Belote,4", "Schnapsen (66)", "Bridge,1", "Sergeant Major (3-5-8)", "OKEY", "Ludo"]


def start_game(home: Path, game: str, build: str) -> None:
    environment = {
        "HOME": "/dev/null",
        "LANG": "C.UTF-8",
        "QT_QPA_PLATFORM": "offscreen",
        "QT_LOGGING_RULES": "velmora.debug=true",
        "SDL_AUDIODRIVER": "dummy",
    }
    with subprocess.Popen([home / "bin/velmora", "--pcgame", game], env=environment, cwd="/", stderr=subprocess.PIPE,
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


def main(cmake: str, build: str) -> None:
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([cmake, "--install", build, "--prefix", f"{folder}/first"], check=True, stdout=subprocess.DEVNULL)
        home = Path(folder, "first").rename(Path(folder, "moved elsewhere"))
        subprocess.run([home / "bin/velmora-server", "--help"], check=True, stdout=subprocess.DEVNULL)
        for game in GAMES:
            start_game(home, game, os.path.realpath(build) + "/")


if __name__ == "__main__":
    main(*sys.argv[1:])
