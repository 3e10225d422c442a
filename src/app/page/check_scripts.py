"""Fails unless the page draws every sample of the writing systems' table that the system's typefaces draw.

The desktop program draws with the system's typefaces, the page with DejaVu Sans and the fallbacks that MANIFEST lists
(cut_typefaces.py). A sample whose every character some typeface under SYSTEM_FONTS draws must be drawn by the page:
each of its characters by DejaVu Sans or by the cut that MANIFEST names for it, which must have it. Controls and format
characters (directions, joiners, tags), which no face need draw for the text to read, are not asked of either. Lists
every sample that fails, and the samples that neither draws.
Usage: check_scripts.py DEJAVU MANIFEST SAMPLES SYSTEM_FONTS
"""

import concurrent.futures
import json
import os
import re
import sys
import unicodedata
from pathlib import Path

from fontTools.ttLib import TTCollection, TTFont

from check_typeface import ranges

ROW = re.compile(r'\{script: "([^"]+)", text: "((?:[^"\\]|\\.)*)"\}')


def samples(table: Path) -> list[tuple[str, str]]:
    """The rows of the table, a JavaScript module, with their \\u{...} escapes read."""
    escape = re.compile(r"\\u\{([0-9A-Fa-f]+)\}")
    rows = [(script, escape.sub(lambda found: chr(int(found.group(1), 16)), text))
            for script, text in ROW.findall(table.read_text(encoding="utf-8"))]
    if not rows or any("\\" in text for _, text in rows):
        raise SystemExit(f"{table}: its rows could not be read")
    return rows


def faces_map(path: Path) -> set[int]:
    try:
        faces = TTCollection(path, lazy=True).fonts if path.suffix.lower() == ".ttc" else [TTFont(path, lazy=True)]
        return set().union(*(set(face.getBestCmap() or {}) for face in faces))
    except Exception:  # A file that is no typeface draws nothing.
        return set()


def main(dejavu: str, manifest: str, table: str, system_fonts: str) -> int:
    files = [path for path in Path(system_fonts).rglob("*") if path.suffix.lower() in (".ttf", ".otf", ".ttc")]
    with concurrent.futures.ProcessPoolExecutor(min(6, os.cpu_count() or 1)) as pool:
        desktop = set().union(*pool.map(faces_map, files))
    page_own = faces_map(Path(dejavu))
    fonts = Path(manifest).parent / "fonts"
    routed = {}
    for entry in json.loads(Path(manifest).read_text(encoding="utf-8")):
        has = faces_map(fonts / entry["file"])
        for code in ranges(entry["ranges"]) if entry["ranges"] else ():
            routed.setdefault(code, (entry["file"], code in has))

    failed, undrawn = [], []
    for script, text in samples(Path(table)):
        codes = {ord(character) for character in text if unicodedata.category(character) not in ("Cc", "Cf")}
        if not codes <= desktop:
            undrawn.append(script)
            continue
        lacking = []
        for code in sorted(codes - page_own):
            file, has = routed.get(code, (None, False))
            if not has:
                lacking.append(f"U+{code:04X}" + (f" (not in {file})" if file else ""))
        if lacking:
            failed.append(f"{script}: {', '.join(lacking)}")
    rows = len(samples(Path(table)))
    print(f"{rows - len(undrawn) - len(failed)} of {rows} samples drawn by the page; not all of each drawn by the "
          f"system's typefaces either: {', '.join(undrawn) or 'none'}")
    for line in failed:
        print(f"the page does not draw {line}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
