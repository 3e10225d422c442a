"""Measures the real client from outside: its launch, its memory, and what it costs while it waits."""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

GAMES = ["Belote,4", "Schnapsen (66)", "Bridge,1", "Sergeant Major (3-5-8)", "OKEY", "Ludo"]
LAUNCHES = 31
SECONDS_UNTIL_IT_WAITS = 20
SECONDS_OF_WAITING = 10
WINDOWS_OF_WAITING = 3
# A server's greeting, which the title bar scrolls for as long as the program runs.
MARQUEE = "Welcome to the tables of Velmora. Good luck!"


def launch_seconds(program: Path) -> float:
    """Until Qt reports the first frame on its way to the screen."""
    environment = os.environ | {"QT_LOGGING_RULES": "qt.widgets.painting=true"}
    start = time.perf_counter()
    with subprocess.Popen([program], env=environment, stderr=subprocess.PIPE) as process:
        next(line for line in process.stderr if b"Flushing" in line)
        seconds = time.perf_counter() - start
        process.kill()
    return seconds


def threads(pid: int) -> dict[str, int]:
    """The nanoseconds that each running thread has spent on a processor."""
    spent = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            spent[task.name] = int((task / "schedstat").read_text().split()[0])
        except OSError:  # It has just ended.
            pass
    return spent


def processor_share(pids: list[int]) -> list[float]:
    """Of one core, for each process while it waits: the median of a few windows. A window in which a thread began or
    ended, as Qt's pool lets an idle one go, is measured again, since an ended thread's time can no longer be read."""
    shares: list[list[float]] = [[] for _ in pids]
    while min(map(len, shares)) < WINDOWS_OF_WAITING:
        before = [threads(pid) for pid in pids]
        time.sleep(SECONDS_OF_WAITING)
        for share, pid, earlier in zip(shares, pids, before):
            later = threads(pid)
            if later.keys() == earlier.keys() and len(share) < WINDOWS_OF_WAITING:
                share.append((sum(later.values()) - sum(earlier.values())) / 1e9 / SECONDS_OF_WAITING)
    return [statistics.median(share) for share in shares]


def peak_megabytes(pid: int) -> float:
    return int(Path(f"/proc/{pid}/status").read_text().split("VmHWM:")[1].split()[0]) / 1024


def with_room_for_the_table(environment: dict[str, str]) -> dict[str, str]:
    """Offscreen, Qt's screen is 800 x 800, and the window would shrink to fit: give it one that holds 1280 x 800."""
    if environment.get("QT_QPA_PLATFORM") != "offscreen":
        return environment
    screen = Path(environment["XDG_DATA_HOME"]) / "screen.json"
    screen.write_text(json.dumps({"screens": [{"name": "benchmark", "x": 0, "y": 0, "width": 1920, "height": 1200,
                                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}))
    return environment | {"QT_QPA_PLATFORM": f"offscreen:configfile={screen}"}


def on_a_display(environment: dict[str, str]) -> tuple[subprocess.Popen, dict[str, str]]:
    """A virtual X display of its own: what a real screen costs, which painting offscreen does not show."""
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = server.stdout.readline().decode().strip()
    on_display = {name: value for name, value in environment.items() if name != "QT_QPA_PLATFORM"}
    return server, on_display | {"DISPLAY": f":{display}"}


def waiting_tables(programs: Path, environment: dict[str, str], where: str) -> None:
    tables = [subprocess.Popen([programs / "velmora", "--pcgame", game], env=environment, stderr=subprocess.DEVNULL)
              for game in GAMES]
    try:
        time.sleep(SECONDS_UNTIL_IT_WAITS)
        shares = processor_share([table.pid for table in tables])
        print(f"peak memory at any table, 1280 x 800, {where}: "
              f"{max(peak_megabytes(table.pid) for table in tables):.0f} MB")
        busiest = max(range(len(GAMES)), key=lambda table: shares[table])
        print(f"processor while a table waits for the player, {where}: {shares[busiest]:.2%} of one core, "
              f"at most ({GAMES[busiest]})")
    finally:
        for table in tables:
            table.kill()


def main(programs: Path) -> None:
    pairs = [(launch_seconds(programs / "velmora"), launch_seconds(programs / "velmora-benchmark-bare-window"))
             for _ in range(LAUNCHES)]
    client, bare = (statistics.median(times) for times in zip(*pairs))
    print(f"launch to first frame: {client * 1000:.0f} ms, {client / bare:.2f} times a bare Qt window's")

    profile = Path(os.environ["XDG_DATA_HOME"]) / "velmora" / "velmora-games.json"
    profile.parent.mkdir(parents=True, exist_ok=True)
    profile.write_text(json.dumps({"title2": MARQUEE}))
    waiting_tables(programs, with_room_for_the_table(os.environ | {"QT_QPA_PLATFORM": "offscreen"}), "offscreen")
    server, environment = on_a_display(os.environ)
    try:
        waiting_tables(programs, environment, "on an X display")
    finally:
        server.kill()


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as data:
        os.environ["XDG_DATA_HOME"] = data
        main(Path(sys.argv[1]))
