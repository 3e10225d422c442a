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


def launch_seconds(program: Path) -> float:
    """Until Qt reports the first frame on its way to the screen."""
    environment = os.environ | {"QT_LOGGING_RULES": "qt.widgets.painting=true"}
    start = time.perf_counter()
    with subprocess.Popen([program], env=environment, stderr=subprocess.PIPE) as process:
        next(line for line in process.stderr if b"Flushing" in line)
        seconds = time.perf_counter() - start
        process.kill()
    return seconds


def processor_seconds(pid: int) -> float:
    return sum(int(task.read_text().split()[0]) for task in Path(f"/proc/{pid}/task").glob("*/schedstat")) / 1e9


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


def main(programs: Path) -> None:
    pairs = [(launch_seconds(programs / "velmora"), launch_seconds(programs / "velmora-benchmark-bare-window"))
             for _ in range(LAUNCHES)]
    client, bare = (statistics.median(times) for times in zip(*pairs))
    print(f"launch to first frame: {client * 1000:.0f} ms, {client / bare:.2f} times a bare Qt window's")

    environment = with_room_for_the_table(os.environ)
    tables = [subprocess.Popen([programs / "velmora", "--pcgame", game], env=environment, stderr=subprocess.DEVNULL)
              for game in GAMES]
    try:
        time.sleep(SECONDS_UNTIL_IT_WAITS)
        before = [processor_seconds(table.pid) for table in tables]
        time.sleep(SECONDS_OF_WAITING)
        busiest = max(processor_seconds(table.pid) - earlier for table, earlier in zip(tables, before))
        print(f"peak memory at any table, 1280 x 800: {max(peak_megabytes(table.pid) for table in tables):.0f} MB")
        print(f"processor while a table waits for the player: {busiest / SECONDS_OF_WAITING:.2%} of one core")
    finally:
        for table in tables:
            table.kill()


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as data:
        os.environ["XDG_DATA_HOME"] = data
        main(Path(sys.argv[1]))
