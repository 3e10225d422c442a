"""Fails unless a typeface is of the family named and draws every character of the ranges given.

The page's fallbacks are cut from a system typeface at build time: a cut that lost letters, or a collection whose faces
came in another order, would draw boxes, and the build stops here instead.
Usage: check_typeface.py TYPEFACE FAMILY FIRST-LAST[,FIRST-LAST...] (hexadecimal)
"""

import re
import sys

from fontTools.ttLib import TTFont


def ranges(text: str) -> set[int]:
    wanted = set()
    for span in text.split(","):
        first, _, last = span.partition("-")
        wanted.update(range(int(first, 16), int(last or first, 16) + 1))
    return wanted


def main(typeface: str, family: str, spans: str) -> int:
    face = TTFont(typeface, lazy=True)
    # A character map of variation sequences lists its entries by the character that they follow, not by code.
    drawn = set().union(*(set(table.cmap) for table in face["cmap"].tables if table.format != 14))
    families = {re.sub(r"\s+", " ", record.toUnicode()).strip() for record in face["name"].names if record.nameID == 1}
    missing = sorted(ranges(spans) - drawn)
    if family not in families:
        print(f"{typeface} is of the family {', '.join(sorted(families))}, not {family}", file=sys.stderr)
        return 1
    if missing:
        shown = ", ".join(f"U+{code:04X}" for code in missing[:10])
        print(f"{typeface} lacks {len(missing)} characters: {shown}{'...' if len(missing) > 10 else ''}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
