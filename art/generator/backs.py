"""The backs of the cards: a pattern in a coloured panel, with a medallion."""

import math

from .faces import card
from .fonts import SERIF, lettering
from .suits import pip
from .svg import around, circle, darker, ellipse, lighter, path, pen, place, rect, through

GOLD = "#ecca7a"
HALF_WIDTH, HALF_HEIGHT = 22.5, 33.75  # of the patterned field


def _grid(columns, rows):
    """The centres of equal cells that fill the field."""
    return [((2 * column + 1 - columns) * HALF_WIDTH / columns, (2 * row + 1 - rows) * HALF_HEIGHT / rows)
            for column in range(columns) for row in range(rows)]


def _diamonds(columns, rows, share=1):
    dx, dy = share * HALF_WIDTH / columns, share * HALF_HEIGHT / rows
    return "".join(through([(x, y - dy), (x + dx, y), (x, y + dy), (x - dx, y)]) + "Z" for x, y in _grid(columns, rows))


def _lattice(colour):
    return (path(_diamonds(6, 7), fill=darker(colour, 0.2), stroke=GOLD, stroke_width=0.35) +
            path(_diamonds(6, 7, 0.25), fill=GOLD))


def _harlequin(colour):
    return path(_diamonds(4, 4), fill=lighter(colour, 0.22)) + path(_diamonds(4, 4, 0.5), **pen(GOLD, 0.4))


def _petals(colour):
    flower = around(4, path("M0 0Q0-5.6 5.6-5.6Q5.6 0 0 0Z", fill=lighter(colour, 0.28)))
    return "".join(place(x, y, flower, circle(0, 0, 0.9, fill=GOLD)) for x, y in _grid(4, 6))


def _rays(colour):
    def edge(angle):
        dx, dy = math.sin(angle), math.cos(angle)
        reach = 1 / max(abs(dx) / HALF_WIDTH, abs(dy) / HALF_HEIGHT)
        return dx * reach, dy * reach

    step = math.tau / 56
    wedges = (through([(0, 0), *(edge((i + part / 4) * step) for part in range(-2, 3))]) + "Z" for i in range(0, 56, 2))
    return path("".join(wedges), fill=lighter(colour, 0.2))


def _monogram(colour):
    return "".join([ellipse(0, 0, 13.5, 19, fill=darker(colour, 0.35), stroke=GOLD, stroke_width=0.9),
                    ellipse(0, 0, 11.7, 17.2, **pen(GOLD, 0.35)), lettering("V", 0, 0.6, 15, GOLD, SERIF),
                    around(2, pip("diamonds", 0, 12.4, 4.4, GOLD))])


def _disc(colour):
    return circle(0, 0, 13, fill=darker(colour, 0.35), stroke=GOLD, stroke_width=0.9)


def _rosette(colour):
    petal = path("M0-2.5C3.2-5 2.6-8.5 0-11C-2.6-8.5-3.2-5 0-2.5Z", fill=GOLD)
    return _disc(colour) + around(8, petal) + circle(0, 0, 1.5, fill="#fff6dc")


def _sign(suit):
    def medallion(colour):
        return _disc(colour) + around(4, pip(suit, 0, -6.2, 8, GOLD))

    return medallion


def _back(colour, pattern, medallion):
    return card(rect(-25.3, -36.6, 50.6, 73.2, 2.2, fill=colour), pattern(colour),
                rect(-25.3, -36.6, 50.6, 73.2, 2.2, fill="url(#vignette)"),
                rect(-HALF_WIDTH, -HALF_HEIGHT, 2 * HALF_WIDTH, 2 * HALF_HEIGHT, **pen(GOLD, 0.7)), medallion(colour))


def back_sets():
    """Each set's name, with its backs by name."""
    return {
        "Velmora": {
            "Velmora": _back("#a01f30", _lattice, _monogram), "Sapphire": _back("#23488f", _lattice, _monogram),
            "Amethyst": _back("#5c3585", _petals, _rosette), "Amber": _back("#b85c14", _petals, _rosette),
            "Onyx": _back("#262833", _rays, _monogram), "Jade": _back("#136a6e", _rays, _rosette),
        },
        "Harlequin": {
            "Clover": _back("#2f6b2c", _harlequin, _sign("clubs")),
            "Topaz": _back("#b8541c", _harlequin, _sign("diamonds")),
            "Rose": _back("#ab2850", _harlequin, _sign("hearts")),
            "Midnight": _back("#222c5c", _harlequin, _sign("spades")),
        },
    }
