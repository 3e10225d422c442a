"""The room behind every game: floor, rug and table, seen from above."""

import math
import random
import struct
import zlib
from dataclasses import dataclass

from .drawings import piece
from .suits import SUITS, pip
from .svg import (around, circle, darker, ellipse, group, image, lighter, path, pen, picture, place, rect, through,
                  use)

FIELD_WIDTH, FIELD_HEIGHT = 780, 506
RIM = 30  # how far the table's wooden rim reaches beyond the playing field
BAND, RUG_OVERHANG, RUG_RADIUS = 146, 27, 4  # the rug's patterned band, the plain edge beyond it, its corners


@dataclass(frozen=True)
class Skin:
    folder: str
    size: tuple
    field: tuple  # the top left corner of the playing field
    felt: str
    wood: str
    floor: str
    rug: str
    leather: str


STANDARD = Skin("", (1015, 735), (0, 0), felt="#1f7d4f", wood="#6b3a1e", floor="#7d5535", rug="#5e1f26",
                leather="#a9672f")
OLVAST = Skin("olvast/", (1040, 850), (130, 172), felt="#1d6c86", wood="#a06c38", floor="#b8946a", rug="#343d4f",
              leather="#9c3a34")


def _turned(x, y):
    """Where a point of the floor, which is turned by 45 degrees, lies in the picture."""
    return (x - y) * math.sqrt(0.5), (x + y) * math.sqrt(0.5)


def _unturned(x, y):
    return (x + y) * math.sqrt(0.5), (y - x) * math.sqrt(0.5)


def _meet(plank, box):
    """Whether a plank (left, top, right, bottom, on the floor) and a box (the same, in the picture) overlap."""
    def apart(points, low_x, low_y, high_x, high_y):
        xs, ys = [x for x, _ in points], [y for _, y in points]
        return max(xs) < low_x or min(xs) > high_x or max(ys) < low_y or min(ys) > high_y

    # Two rectangles are apart if they are apart along an edge of either.
    plank_in_picture = [_turned(x, y) for x in (plank[0], plank[2]) for y in (plank[1], plank[3])]
    box_on_floor = [_unturned(x, y) for x in (box[0], box[2]) for y in (box[1], box[3])]
    return not apart(plank_in_picture, *box) and not apart(box_on_floor, *plank)


def _shows(skin, x, y, wide, high):
    """Whether any of a plank shows in the picture beside the rug, which hides what lies under it."""
    smoothing = 3  # half the plank's outline, and the smoothing of its edge at up to twice the size
    plank = (x - smoothing, y - smoothing, x + wide + smoothing, y + high + smoothing)
    inset = BAND + RUG_OVERHANG - RUG_RADIUS  # inside its rounded corners
    left, top = skin.field[0] - inset, skin.field[1] - inset
    right, bottom = skin.field[0] + FIELD_WIDTH + inset, skin.field[1] + FIELD_HEIGHT + inset
    # The picture's outermost pixels too, where the rug's own edge is not quite opaque.
    width, height = skin.size
    left, top, right, bottom = max(left, 1), max(top, 1), min(right, width - 1), min(bottom, height - 1)
    beside = [(0, 0, width, top), (0, bottom, width, height), (0, 0, left, height), (right, 0, width, height)]
    return any(_meet(plank, box) for box in beside if box[0] < box[2] and box[1] < box[3])


def _floor(skin, chance):
    """Herringbone parquet. What the rug covers is left out, as it would only take time to draw."""
    width, height = skin.size
    across, along = 22, 110
    planks = []
    for row in range(-14, 16):
        for step in range(-45, 50):
            x, y = step * across + row * along, step * across - row * along
            if -150 < (x - y) * 0.707 < width + 150 and -150 < (x + y) * 0.707 < height + 50:
                # Every plank takes its shades, so the ones that show keep theirs.
                shades = lighter(skin.floor, chance.uniform(0, 0.07)), darker(skin.floor, chance.uniform(0.04, 0.16))
                for (left, top, wide, high), shade in zip(((x, y, along, across), (x, y + across, across, along)),
                                                          shades):
                    if _shows(skin, left, top, wide, high):
                        planks.append(rect(left, top, wide, high, fill=shade))
    return (rect(0, 0, width, height, fill=skin.floor) +
            place(0, 0, group(*planks, stroke=darker(skin.floor, 0.4), stroke_width=0.8), turn=45))


def _around_field(margin, radius, **attributes):
    return rect(-margin, -margin, FIELD_WIDTH + 2 * margin, FIELD_HEIGHT + 2 * margin, radius, **attributes)


def _rug(skin):
    thread, band = "#c9a565", BAND
    right, bottom = FIELD_WIDTH + band, FIELD_HEIGHT + band
    xs = [-band + (right + band) * i / 36 for i in range(37)]
    ys = [-band + (bottom + band) * i / 27 for i in range(1, 27)]
    spots = [(x, y) for x in xs for y in (-band, bottom)] + [(x, y) for y in ys for x in (-band, right)]
    motif = piece("room", "rug-motif", thread=thread, ground=skin.rug)
    sprigs = (through([(x, y - 4), (x + 3, y), (x, y + 4), (x - 3, y)]) + "Z"
              for row, y in enumerate(range(-112, FIELD_HEIGHT + 120, 20))
              for x in range(-110 + 20 * (row % 2), FIELD_WIDTH + 120, 40)
              if not (0 < x < FIELD_WIDTH and 0 < y < FIELD_HEIGHT))
    return "".join([
        place(2, 3, _around_field(band + 28, 6, fill="#000", fill_opacity=0.25)),
        _around_field(band + RUG_OVERHANG, RUG_RADIUS, fill=skin.rug),
        _around_field(band, 0, **pen(darker(skin.rug, 0.4), 28)),
        *(_around_field(band + offset, 0, **pen(thread, 1.5, 0.6)) for offset in (-15, 15)),
        *(place(x, y, motif) for x, y in spots),
        path("".join(sprigs), fill=thread, fill_opacity=0.16),
    ])


def _fibres(chance, side):
    """A PNG of faint light and dark specks."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    def speck():
        return bytes((255, chance.randrange(7))) if chance.random() < 0.5 else bytes((0, chance.randrange(13)))

    rows = b"".join(b"\0" + b"".join(speck() for _ in range(side)) for _ in range(side))
    header = struct.pack(">IIBBBBB", side, side, 8, 4, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def _felt(skin, chance):
    medallion = (circle(0, 0, 92, **pen("#ffffff", 2)), circle(0, 0, 86, **pen("#ffffff", 0.8)),
                 around(4, path("M0-8C16-26 10-44 0-62C-10-44-16-26 0-8Z", fill="#ffffff")),
                 *(place(0, 0, pip(suit, 0, -56, 28, "#ffffff"), turn=45 + 90 * i) for i, suit in enumerate(SUITS)))
    tile = 130
    return "".join([
        _around_field(0, 0, fill=skin.felt),
        ellipse(FIELD_WIDTH / 2, FIELD_HEIGHT / 2, FIELD_WIDTH / 2, FIELD_HEIGHT / 2, fill="url(#lamplight)"),
        _around_field(0, 0, fill="url(#vignette)"),
        image("fibres", _fibres(chance, tile), 0, 0, tile, tile),
        *(use("fibres", x, y) for x in range(0, FIELD_WIDTH, tile) for y in range(0, FIELD_HEIGHT, tile)),
        group(place(FIELD_WIDTH / 2, FIELD_HEIGHT / 2, *medallion), opacity=0.05),
        _around_field(-17, 14, **pen("#f3dc9a", 1, 0.22)),
        *(_around_field(-4, 24, **pen("#000000", width, 0.07)) for width in (4, 8, 13)),
    ])


def _rim(skin, chance):
    def ring(margin, colour, width, opacity=1):
        return _around_field(margin, 28 + margin, **pen(colour, width, opacity))

    grain = (_around_field(margin, 28 + margin, **pen(darker(skin.wood, 0.5), chance.uniform(0.4, 1.2), 0.25),
                           stroke_dasharray=",".join(str(chance.randrange(30, 260)) for _ in range(6)))
             for margin in range(2, RIM - 1, 2))
    return "".join([
        ring(RIM / 2 - 2, skin.wood, RIM + 4),
        *(ring(13, lighter(skin.wood, 0.45), width, 0.1) for width in (20, 12, 5)),
        *grain,
        ring(RIM - 1.5, darker(skin.wood, 0.4), 3),
        ring(-2.6, "#d9b565", 1.6),
        ring(-4, darker(skin.wood, 0.6), 1),
    ])


def _room(skin):
    chance = random.Random(skin.folder)
    width, height = skin.size
    shadow = (_around_field(RIM + spread, 58 + spread, fill="#000", fill_opacity=0.06) for spread in range(0, 24, 3))
    return picture(width, height,
                   _floor(skin, chance),
                   place(*skin.field, _rug(skin), place(3, 5, *shadow), _felt(skin, chance), _rim(skin, chance)),
                   place(width - 52, height - 50, _plant()))


def _plant():
    def leaves(count, scale, turn, leaf):
        return place(0, 0, around(count, piece("room", "leaf", leaf=leaf)), scale=scale, turn=turn)

    return "".join([piece("room", "pot"), leaves(7, 1, 0, "#24602f"), leaves(6, 0.8, 24, "#35803c"),
                    leaves(5, 0.52, 5, "#58a04c")])


def files():
    for skin in STANDARD, OLVAST:
        yield f"files/skins/{skin.folder}interface_1.svg", _room(skin)
