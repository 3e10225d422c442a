"""Cuts the page's fallback typefaces for the scripts that its own typeface lacks, and lists them for the page.

The page draws with DejaVu Sans. Beyond it, each fallback draws only what neither DejaVu Sans nor a fallback before it
draws: first the cuts made already (Chinese and Japanese, Korean and emoji, given as FILE=SCRIPTS), then the faces of
FACES_FOLDER in the order of `candidates`. A code point that more than one face draws goes to the first face of the
script of its block (a Vedic sign of the Devanagari block to Devanagari), else to the first whose script is among the
code point's own (a danda to an Indic face, not a symbol face), else to the first that draws it. A face that adds
nothing is left out; controls, which nothing draws, go to none. Each cut keeps its layout tables, which shape its
script, and the joiners, the dotted circle and the variation selectors that the face has: Qt draws a joiner with the
face that drew the letter before it only if that face has the joiner too.

Writes each cut into FONTS_FOLDER, and MANIFEST, each with its .gz sibling. MANIFEST lists {file, family, scripts,
ranges} of each fallback in their order, which the page fetches when a text first holds a character that DejaVu Sans
lacks: `file` beside the page, `family` the cut's own (the page substitutes by family, so each is unique), `scripts`
what the page's trace names it by, and `ranges` the code points for which the page fetches it, as FIRST-LAST,... in
hexadecimal.
Usage: cut_typefaces.py DEJAVU FACES_FOLDER FONTS_FOLDER MANIFEST [CUT=SCRIPTS...]
"""

import collections
import concurrent.futures
import gzip
import json
import os
import re
import sys
import time
from pathlib import Path

from fontTools import subset, unicodedata
from fontTools.ttLib import TTFont

# Kept in a cut wherever the face has them, also when a face before it has them too.
KEPT = {0x200C, 0x200D, 0x25CC} | set(range(0xFE00, 0xFE10)) | set(range(0xE0100, 0xE01F0))
# A colour face draws an emoji's picture, which this selector asks for; the first listed is fetched for it.
EMOJI_PRESENTATION = 0xFE0F
COLOUR_TABLES = {"CBDT", "COLR", "sbix", "SVG "}
# Styles of a script that another face draws already, and the regional variants of Tifinagh.
LEFT_OUT = re.compile(r"UI|Display|Mono|Unjoined|Looped|Slanted|Tifinagh.+")
# Scripts that tell no face apart.
SHARED_SCRIPTS = {"Zyyy", "Zinh", "Zzzz"}


def candidates(folder: Path) -> list[Path]:
    """The Noto Sans faces, then the Noto Serif ones (some scripts have no sans), then music, each its Regular."""
    ordered = []
    for prefix in ("NotoSans", "NotoSerif", "NotoMusic"):
        for face in sorted(folder.glob(f"{prefix}*-Regular.ttf")):
            if not LEFT_OUT.search(face.name.removeprefix(prefix).removesuffix("-Regular.ttf")):
                ordered.append(face)
    return ordered


def character_map(face: Path) -> set[int]:
    return set(TTFont(face, lazy=True).getBestCmap())


def family(face: TTFont) -> str:
    return face["name"].getDebugName(1)


def own_script(codes: set[int]) -> str | None:
    """The script of most of a face's letters."""
    counted = collections.Counter(unicodedata.script(code) for code in codes)
    for shared in SHARED_SCRIPTS:
        counted.pop(shared, None)
    return counted.most_common(1)[0][0] if counted else None


def spans(codes: set[int]) -> str:
    ordered, joined = sorted(codes), []
    for code in ordered:
        if joined and joined[-1][1] == code - 1:
            joined[-1][1] = code
        else:
            joined.append([code, code])
    return ",".join(f"{first:04X}" if first == last else f"{first:04X}-{last:04X}" for first, last in joined)


def pack(target: Path) -> int:
    """Writes the file's .gz sibling, which the game server sends to a browser that takes it, and gives its size."""
    packed = target.with_name(target.name + ".gz")
    with gzip.GzipFile(packed, "wb", compresslevel=9, mtime=0) as into:
        into.write(target.read_bytes())
    return packed.stat().st_size


def cut(face: Path, codes: set[int], target: Path) -> int:
    options = subset.Options()
    options.layout_features = ["*"]
    options.hinting = False
    options.name_IDs = ["*"]
    font = subset.load_font(str(face), options, lazy=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    subset.save_font(font, str(target), options)
    return pack(target)


def main(dejavu: str, faces_folder: str, fonts_folder: str, manifest: str, *made: str) -> int:
    started = time.monotonic()
    fonts = Path(fonts_folder)
    covered = character_map(Path(dejavu))
    families = {family(TTFont(dejavu, lazy=True))}
    listed, presenting = [], []
    for entry in made:
        file, _, scripts = entry.partition("=")
        face = TTFont(fonts / file, lazy=True)
        drawn = set(face.getBestCmap()) - covered
        covered |= drawn
        families.add(family(face))
        # The emoji presentation selector, which DejaVu Sans has, asks for the letter before it as a colour picture.
        asked = set()
        if COLOUR_TABLES & set(face.keys()) and not any(EMOJI_PRESENTATION in codes for codes in presenting):
            asked.add(EMOJI_PRESENTATION)
        presenting.append(asked)
        listed.append({"file": file, "family": family(face), "scripts": scripts,
                       "ranges": spans((drawn - KEPT) | asked)})

    faces = candidates(Path(faces_folder))
    if not faces:
        print(f"{faces_folder} holds no Noto Sans, Serif or Music face: install the package fonts-noto-core",
              file=sys.stderr)
        return 1
    with concurrent.futures.ProcessPoolExecutor(min(6, os.cpu_count() or 1)) as pool:
        maps = dict(zip(faces, pool.map(character_map, faces)))
    scripts = {face: own_script(maps[face]) for face in faces}
    owned = collections.defaultdict(set)
    for code in sorted(set().union(*maps.values()) - covered - KEPT):
        if unicodedata.category(chr(code)) == "Cc":
            continue
        having = [face for face in faces if code in maps[face]]
        extensions, block = unicodedata.script_extension(code), unicodedata.block(code)
        of_block = [face for face in having if scripts[face] in extensions and
                    block.startswith(unicodedata.script_name(scripts[face]))]
        of_script = [face for face in having if scripts[face] in extensions]
        owned[(of_block + of_script + having)[0]].add(code)

    kept = [face for face in faces if owned[face]]
    with concurrent.futures.ProcessPoolExecutor(min(6, os.cpu_count() or 1)) as pool:
        work = {face: pool.submit(cut, face, owned[face] | (maps[face] & KEPT), fonts / f"{face.stem}.ttf")
                for face in kept}
        sizes = {face: job.result() for face, job in work.items()}
    for face in kept:
        name = family(TTFont(fonts / f"{face.stem}.ttf", lazy=True))
        if name in families:
            print(f"{face.name}: its family {name} is another fallback's already", file=sys.stderr)
            return 1
        families.add(name)
        script = scripts[face]
        listed.append({"file": f"{face.stem}.ttf", "family": name,
                       "scripts": unicodedata.script_name(script) if script else name, "ranges": spans(owned[face])})
    Path(manifest).write_text(json.dumps(listed, ensure_ascii=False, separators=(",", ":")) + "\n", encoding="utf-8")
    pack(Path(manifest))
    largest = max(kept, key=sizes.get)
    print(f"{len(kept)} of {len(faces)} faces cut, {sum(sizes.values()):,} bytes compressed, the largest "
          f"{largest.name} ({sizes[largest]:,}), in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
