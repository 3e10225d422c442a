"""Reads outlines and colour bitmaps from installed TrueType fonts, so that no picture needs a font to be shown."""

import functools
import struct
from pathlib import Path

from .svg import group, path

SANS = "NotoSans-Bold.ttf"
SERIF = "NotoSerif-Bold.ttf"
# The same two styles with a J that stands on the line, for a J that stands alone.
STANDING_J = {SANS: "LiberationSans-Bold.ttf", SERIF: "LiberationSerif-Bold.ttf"}
EMOJI = "NotoColorEmoji.ttf"


class Font:
    def __init__(self, file):
        self._data = file.read_bytes()
        entries = (self._read("4s4xI", 12 + 16 * i) for i in range(self._number("H", 4)))
        self._tables = {tag.decode(): offset for tag, offset in entries}

    def _read(self, layout, offset):
        return struct.unpack_from(">" + layout, self._data, offset)

    def _number(self, layout, offset):
        return self._read(layout, offset)[0]

    def _glyph(self, character):
        code, cmap = ord(character), self._tables["cmap"]
        for i in range(self._number("H", cmap + 2)):
            table = cmap + self._number("I", cmap + 8 + 8 * i)
            lookup = {4: self._glyph_in_segments, 12: self._glyph_in_groups}.get(self._number("H", table))
            if lookup and (glyph := lookup(table, code)):
                return glyph
        raise LookupError(f"the font has no {character!r}")

    def _glyph_in_segments(self, table, code):
        stride = self._number("H", table + 6)
        for at in range(table + 14, table + 14 + stride, 2):
            first, delta, offset = (self._number("H", at + 2 + stride * column) for column in (1, 2, 3))
            if first <= code <= self._number("H", at):
                base = self._number("H", at + 2 + 3 * stride + offset + 2 * (code - first)) if offset else code
                return (base + delta) & 0xFFFF
        return None

    def _glyph_in_groups(self, table, code):
        for i in range(self._number("I", table + 12)):
            first, last, glyph = self._read("III", table + 16 + 12 * i)
            if first <= code <= last:
                return glyph + code - first
        return None

    def advance(self, character):
        last = self._number("H", self._tables["hhea"] + 34) - 1
        return self._number("H", self._tables["hmtx"] + 4 * min(self._glyph(character), last))

    @functools.cached_property
    def capital_height(self):
        return max(y for contour in self.contours("H") for _, y, _ in contour)

    def contours(self, character):
        """The closed curves of a letter without accents, as lists of (x, y, is on the curve)."""
        glyph, loca = self._glyph(character), self._tables["loca"]
        long_offsets = self._number("h", self._tables["head"] + 50)
        start = self._number("I", loca + 4 * glyph) if long_offsets else 2 * self._number("H", loca + 2 * glyph)
        at = self._tables["glyf"] + start
        ends = self._read(f"{self._number('h', at)}H", at + 10)
        at += 10 + 2 * len(ends)
        at += 2 + self._number("H", at)

        flags = []
        while len(flags) <= ends[-1]:
            repeats = self._data[at] & 8
            flags += [self._data[at]] * (1 + self._data[at + 1] if repeats else 1)
            at += 2 if repeats else 1
        xs, at = self._coordinates(flags, at, short=2, same=16)
        ys, at = self._coordinates(flags, at, short=4, same=32)
        points = [(x, y, flag & 1) for x, y, flag in zip(xs, ys, flags)]
        return [points[before + 1:last + 1] for before, last in zip((-1, *ends), ends)]

    def _coordinates(self, flags, at, short, same):
        values, value = [], 0
        for flag in flags:
            if flag & short:
                value += self._data[at] if flag & same else -self._data[at]
                at += 1
            elif not flag & same:
                value += self._number("h", at)
                at += 2
            values.append(value)
        return values, at

    def bitmap(self, character):
        """The PNG of a colour glyph."""
        glyph, index = self._glyph(character), self._tables["CBLC"]
        ranges, count = self._read("I4xI", index + 8)
        for i in range(count):
            first, last, offset = self._read("HHI", index + ranges + 8 * i)
            if first <= glyph <= last:
                table = index + ranges + offset
                at = self._tables["CBDT"] + self._number("I", table + 4)
                at += self._number("I", table + 8 + 4 * (glyph - first))
                return self._data[at + 9:at + 9 + self._number("I", at + 5)]
        raise LookupError(f"the font has no picture of {character!r}")


@functools.cache
def font(name):
    for file in Path("/usr/share/fonts").rglob(name):
        return Font(file)
    raise FileNotFoundError(f"{name} is not installed; see scripts/packages.txt")


def _contour_data(points):
    """Between two control points in a row, the curve passes through their middle."""
    def anchor(control, neighbour):
        x, y = neighbour[:2] if neighbour[2] else ((control[0] + neighbour[0]) / 2, (control[1] + neighbour[1]) / 2)
        return f"{x:g} {y:g}"

    data = "M" + anchor(points[0], points[0] if points[0][2] else points[-1])
    for point, following in zip(points, points[1:] + points[:1]):
        x, y, on_curve = point
        data += f"L{x} {y}" if on_curve else f"Q{x} {y} {anchor(point, following)}"
    return data + "Z"


@functools.cache
def _outline(face, character):
    return "".join(map(_contour_data, font(face).contours(character)))


def lettering(text, x, y, height, fill, face=SANS, max_width=None, spacing=1):
    """Text as paths, centred on (x, y). `height` is that of a capital; a text that is too wide is condensed."""
    letters, width = [], 0
    for character in text:
        advance = font(face).advance(character)
        offset = width + advance * (spacing - 1) / 2
        letters.append(path(_outline(face, character), transform=f"translate({offset:g} 0)"))
        width += advance * spacing
    tall = height / font(face).capital_height
    wide = min(tall, max_width / width) if max_width else tall
    return group(*letters, fill=fill, stroke="none",
                 transform=f"matrix({wide:.5f} 0 0 {-tall:.5f} {x - wide * width / 2:.2f} {y + height / 2:.2f})")
