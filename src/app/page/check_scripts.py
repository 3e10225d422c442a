"""Fails unless the page draws every character of the writing systems' table, but for those that UNDRAWN names.

The desktop program draws with the system's typefaces, the page with DejaVu Sans and the fallbacks that MANIFEST lists
(cut_typefaces.py). Each character of each sample is judged on its own: the page draws it if DejaVu Sans does or the
cut that MANIFEST names for it has it. One that the page does not draw fails the check unless UNDRAWN names it, the
characters for which no typeface that the page is cut from has a glyph; whatever the machine's own typefaces are, so
that a machine with fewer of them checks no less. A character that UNDRAWN names but a typeface under SYSTEM_FONTS
(followed through symbolic links) draws fails it too: the page could draw it, and should. Controls and format
characters (directions, joiners, tags), which no face need draw for the text to read, are not asked of either.

The check fails too if it would check less than the whole table: a table that is not a list of {script, text} rows, a
list of undrawn characters that is not an object of lists of U+ code points, or a system folder in which no typeface
draws a thing, stops it.
Usage: check_scripts.py DEJAVU MANIFEST SAMPLES UNDRAWN SYSTEM_FONTS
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

TYPEFACES = (".ttf", ".otf", ".ttc")


def samples(table: Path) -> list[tuple[str, str]]:
    """The rows of the table, JSON: a list of {"script", "text"}, each two non-empty strings, no script twice."""
    try:
        rows = json.loads(table.read_text(encoding="utf-8"))
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
        raise SystemExit(f"{table}: {error}") from None
    if not isinstance(rows, list) or not rows:
        raise SystemExit(f"{table}: not a list of samples")
    read = {}
    for row in rows:
        if (not isinstance(row, dict) or sorted(row) != ["script", "text"] or
                not all(isinstance(value, str) and value for value in row.values()) or row["script"] in read):
            raise SystemExit(f"{table}: not a row of its own: {json.dumps(row, ensure_ascii=False)}")
        read[row["script"]] = row["text"]
    return list(read.items())


def undrawn(listed: Path) -> set[int]:
    """The code points of the list, JSON: an object of script names, each with a list of "U+XXXX"."""
    try:
        scripts = json.loads(listed.read_text(encoding="utf-8"))
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
        raise SystemExit(f"{listed}: {error}") from None
    codes = [code for listed_codes in scripts.values() for code in listed_codes] if isinstance(scripts, dict) and all(
        isinstance(listed_codes, list) for listed_codes in scripts.values()) else None
    if codes is None or not all(isinstance(code, str) and re.fullmatch(r"U\+[0-9A-F]{4,6}", code) for code in codes):
        raise SystemExit(f"{listed}: not an object of lists of code points written U+XXXX")
    return {int(code[2:], 16) for code in codes}


def typeface_files(folder: Path) -> list[Path]:
    """The typefaces under `folder`, through its symbolic links, each once."""
    found, seen = set(), set()
    for place, folders, files in os.walk(folder, followlinks=True):
        real = os.path.realpath(place)
        if real in seen:  # A link back up the tree.
            folders.clear()
            continue
        seen.add(real)
        found.update(Path(os.path.realpath(Path(place) / file)) for file in files
                     if Path(file).suffix.lower() in TYPEFACES)
    return sorted(path for path in found if path.is_file())


def faces_map(path: Path) -> set[int]:
    try:
        faces = TTCollection(path, lazy=True).fonts if path.suffix.lower() == ".ttc" else [TTFont(path, lazy=True)]
        return set().union(*(set(face.getBestCmap() or {}) for face in faces))
    except Exception:  # A file that is no typeface draws nothing.
        return set()


def shown(codes) -> str:
    return ", ".join(f"U+{code:04X}" for code in sorted(codes))


def main(dejavu: str, manifest: str, table: str, undrawn_list: str, system_fonts: str) -> int:
    rows = samples(Path(table))
    expected = undrawn(Path(undrawn_list))
    files = typeface_files(Path(system_fonts))
    with concurrent.futures.ProcessPoolExecutor(min(6, os.cpu_count() or 1)) as pool:
        desktop = set().union(*pool.map(faces_map, files))
    if not desktop:
        print(f"no typeface under {system_fonts} draws a thing ({len(files)} files): the samples cannot be judged",
              file=sys.stderr)
        return 1
    page_own = faces_map(Path(dejavu))
    if not page_own:
        print(f"{dejavu} draws nothing", file=sys.stderr)
        return 1
    fonts = Path(manifest).parent / "fonts"
    routed = {}
    for entry in json.loads(Path(manifest).read_text(encoding="utf-8")):
        has = faces_map(fonts / entry["file"])
        for code in ranges(entry["ranges"]) if entry["ranges"] else ():
            routed.setdefault(code, (entry["file"], code in has))

    failed, undrawn_seen = [], []
    for script, text in rows:
        codes = {ord(character) for character in text if unicodedata.category(character) not in ("Cc", "Cf")}
        lacking, named = [], set()
        for code in sorted(codes - page_own):
            file, has = routed.get(code, (None, False))
            if has:
                continue
            if code in expected and code not in desktop:
                named.add(code)
            elif code in expected:
                lacking.append(f"U+{code:04X} (listed as undrawn, but a typeface here draws it)")
            else:
                lacking.append(f"U+{code:04X}" + (f" (not in {file})" if file else " (in no fallback)"))
        if lacking:
            failed.append(f"{script}: {', '.join(lacking)}")
        if named:
            undrawn_seen.append(f"{script} ({shown(named)})")
    print(f"{len(rows) - len(failed)} of {len(rows)} samples drawn by the page but for the characters listed as "
          f"undrawn: {'; '.join(undrawn_seen) or 'none'}")
    for line in failed:
        print(f"the page does not draw {line}", file=sys.stderr)
    return 1 if failed else 0

if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
