"""Okey: ivory tiles, the wooden racks and the labels of the draw stacks."""

import random

from .fonts import lettering
from .svg import around, circle, darker, lighter, path, pen, picture, place, rect, star

TILE_WIDTH, TILE_HEIGHT = 30, 42
ROW_PITCH = 60
RACK_WIDTH, RACK_HEIGHT = 546, 124  # for two rows of 17 tiles, 31 apart
FIRST_SLOT = 10, 7  # the top left corner of the first tile on the open rack
CLOSED_LENGTH, CLOSED_DEPTH = 300, 34

INKS = {"black": "#1b1d26", "blue": "#1a5ec4", "green": "#13853f", "red": "#d0202c"}
WOOD = "#b5763a"


def _tile(*children):
    return picture(TILE_WIDTH, TILE_HEIGHT,
                   rect(0.3, 0.3, 29.4, 41.4, 3.6, fill="#cdbb92", stroke="#6d5c3b", stroke_width=0.6),
                   rect(0.9, 0.8, 27.6, 38.6, 3, fill="url(#ivory)"),
                   path("M1.6 35V4Q1.6 1.5 4 1.5H25", **pen("#ffffff", 0.9)), *children)


def _dimple(*children):
    return circle(14.7, 31.3, 5, fill="#ffffff") + circle(14.7, 30.8, 5, fill="#e4d7b4") + "".join(children)


def _number(number, ink):
    def digits(y, fill):
        return lettering(str(number), 14.7, y, 16, fill, max_width=24, spacing=0.92)

    return _tile(digits(14.2, "#ffffff"), digits(13.5, ink), _dimple(circle(14.7, 30.9, 2.9, fill=ink)))


def _false_joker():
    petals = (place(0, 0, path("M0-1.5C5.5-4.5 4.5-9 0-11C-4.5-9-5.5-4.5 0-1.5Z", fill=ink), turn=90 * i)
              for i, ink in enumerate(INKS.values()))
    return _tile(place(14.7, 14, *petals), _dimple(star(14.7, 31, 3.8, fill="#b98a2a")))


def _back():
    engraving = "#d9c9a0"
    petal = path("M0-1.5C2.6-3 2-5.5 0-7C-2-5.5-2.6-3 0-1.5Z", fill=engraving)
    return _tile(rect(4.2, 4.2, 21, 31.8, 2, **pen(engraving, 0.8)), place(14.7, 20.1, around(4, petal)))


def _hidden_okey():
    return _tile(rect(4.2, 4.2, 21, 31.8, 2, **pen("#d6a93c", 1)),
                 star(14.7, 20.6, 9, fill="url(#gold)", stroke="#a87716", stroke_width=0.6))


def _empty_place():
    return picture(TILE_WIDTH, TILE_HEIGHT, rect(0.8, 0.8, 28.4, 40.4, 3.4, fill="#fff6d0", fill_opacity=0.14,
                                                 stroke="#fff0b8", stroke_opacity=0.75, stroke_width=1.3))


def _plank(x, y, width, height, colour, chance):
    def vein():
        start, level = chance.uniform(0, 0.7) * width, chance.uniform(1.5, height - 1.5)
        length = min(chance.uniform(0.15, 0.6) * width, width - start)
        return path(f"M{x + start:.1f} {y + level:.1f}q{length / 4:.1f} {chance.uniform(-1.5, 1.5):.1f} "
                    f"{length / 2:.1f} 0t{length / 2:.1f} 0",
                    **pen(darker(colour, 0.45), chance.uniform(0.3, 1), chance.uniform(0.1, 0.3)))

    return rect(x, y, width, height, fill=colour) + "".join(vein() for _ in range(int(height)))


def _ledge(y, width, height, chance):
    return _plank(4, y, width - 8, height, lighter(WOOD, 0.12), chance) + rect(4, y, width - 8, height,
                                                                              fill="url(#sheen)")


def _ends(width, height):
    """The darker blocks that hold a rack together, each with two brass pins."""
    def end(x):
        return "".join([rect(x, 0.4, 8, height - 0.8, 3, fill=darker(WOOD, 0.4), stroke=darker(WOOD, 0.7),
                             stroke_width=0.8), rect(x, 0.4, 8, height - 0.8, 3, fill="url(#sheen)", opacity=0.6),
                        *(circle(x + 4, height * share, 1.5, fill="url(#gold)") for share in (0.25, 0.75))])

    return end(0.4) + end(width - 8.4)


def _open_rack():
    chance = random.Random(1)
    rows = []
    for top in 1, 1 + ROW_PITCH:
        foot = top - 1 + FIRST_SLOT[1] + TILE_HEIGHT
        rows += [_plank(4, top, RACK_WIDTH - 8, ROW_PITCH, darker(WOOD, 0.14), chance),
                 rect(4, top, RACK_WIDTH - 8, 14, fill="url(#fade-down)"),
                 rect(4, foot - 2, RACK_WIDTH - 8, 2, fill="#000000", fill_opacity=0.25),
                 _ledge(foot, RACK_WIDTH, 13, chance)]
    return picture(RACK_WIDTH, RACK_HEIGHT, *rows, rect(4, 1, RACK_WIDTH - 8, 121.5, **pen(darker(WOOD, 0.7), 1)),
                   _ends(RACK_WIDTH, RACK_HEIGHT))


def _closed_rack():
    """Another player's rack from behind, its owner at the top: only the edges of the tiles show."""
    chance = random.Random(2)
    edges = (rect(11 + 19.9 * i, 1.5, 19, 9, 2, fill="url(#ivory)", stroke="#6d5c3b", stroke_width=0.6)
             for i in range(14))
    width = CLOSED_LENGTH - 8
    return "".join([rect(4, 4, width, 6, fill=darker(WOOD, 0.5)), *edges, _plank(4, 8, width, 24.5, WOOD, chance),
                    rect(4, 8, width, 24.5, fill="url(#sheen)", stroke=darker(WOOD, 0.7), stroke_width=0.8),
                    path(f"M22 20.5H138M162 20.5H{CLOSED_LENGTH - 22}", **pen("#f0d48a", 0.8, 0.7)),
                    path("M150 15.5L158 20.5L150 25.5L142 20.5Z", fill="url(#gold)"),
                    _ends(CLOSED_LENGTH, CLOSED_DEPTH)])


def _stack_label(number, holding):
    plate = ({"fill": "url(#gold)", "stroke": "#7a5410"} if holding else
             {"fill": "#000000", "fill_opacity": 0.2, "stroke": "#ffffff", "stroke_opacity": 0.2})
    return picture(TILE_WIDTH, 16, rect(4, 1, 22, 14, 7, stroke_width=0.8, **plate),
                   lettering(str(number), 15, 8, 8.5, "#3f2705" if holding else "#9fbfab"))


def _pictures():
    for colour, ink in INKS.items():
        for number in range(1, 14):
            yield f"tiles/wood/{colour}/{number}", _number(number, ink)
    yield "tiles/wood/0", _false_joker()
    yield "tiles/wood/00", _back()
    yield "tiles/wood/000", _hidden_okey()
    yield "tiles/_", _empty_place()
    yield "board", _open_rack()
    closed = _closed_rack()
    yield "up_player_t", picture(CLOSED_LENGTH, CLOSED_DEPTH, closed)
    yield "side_l", picture(CLOSED_DEPTH, CLOSED_LENGTH, place(0, CLOSED_LENGTH, closed, turn=-90))
    yield "side_r", picture(CLOSED_DEPTH, CLOSED_LENGTH, place(CLOSED_DEPTH, 0, closed, turn=90))
    for number in range(1, 11):
        yield f"numbers/{number}", _stack_label(number, holding=True)
        yield f"numbers/{number}_", _stack_label(number, holding=False)


def files():
    return ((f"files/Okey/{name}.svg", drawing) for name, drawing in _pictures())
