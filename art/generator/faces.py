"""The faces of the cards, in two designs.

Hands overlap in every direction, so each edge of a card must tell both its rank and its suit.
Everything is drawn around the card's centre.
"""

from .courts import FIGURES, court
from .fonts import SANS, SERIF, STANDING_J, lettering
from .suits import BLACK, INKS, RED, pip
from .svg import around, circle, lighter, path, pen, picture, place, rect

WIDTH, HEIGHT = 57, 80
ACE = 14
RANK_NAMES = {11: "J", 12: "Q", 13: "K", ACE: "A"}

# The pips of each number, as (column, row) from -1 to 1.
_CORNERS = [(x, y) for x in (-1, 1) for y in (-1, 1)]
_SIX = _CORNERS + [(-1, 0), (1, 0)]
_EIGHT = _CORNERS + [(x, y / 3) for x in (-1, 1) for y in (-1, 1)]
PIPS = {
    2: [(0, -1), (0, 1)], 3: [(0, -1), (0, 0), (0, 1)], 4: _CORNERS, 5: _CORNERS + [(0, 0)], 6: _SIX,
    7: _SIX + [(0, -0.5)], 8: _SIX + [(0, -0.5), (0, 0.5)], 9: _EIGHT + [(0, 0)],
    10: _EIGHT + [(0, -2 / 3), (0, 2 / 3)],
}

CRIMSON, BLUE, GREEN, AMBER, PLUM, SLATE = "#cb2b3c", "#2a56a5", "#22805a", "#e27f22", "#6a3f94", "#3b4058"
ROBES = {"clubs": (GREEN, PLUM), "diamonds": (AMBER, CRIMSON), "hearts": (CRIMSON, BLUE), "spades": (BLUE, CRIMSON)}

FOUR_INKS = {"clubs": "#13793c", "diamonds": "#1a5ec4", "hearts": RED, "spades": BLACK}
FOUR_ROBES = {"clubs": (GREEN, "#7cbf8e"), "diamonds": (BLUE, "#86aee8"), "hearts": (CRIMSON, "#ee9a9a"),
              "spades": (SLATE, "#9aa0b8")}


def card(*children):
    """A card with the children on its paper."""
    paper = rect(0.35, 0.35, WIDTH - 0.7, HEIGHT - 0.7, 4, fill="url(#paper)", stroke="#5d6058", stroke_width=0.7)
    return picture(WIDTH, HEIGHT, paper, place(WIDTH / 2, HEIGHT / 2, *children))


def _index(suit, rank, ink, face, corner):
    """Rank and suit in a corner, given as the signs of x and y. The lower ones are upright too, or 9 would read 6."""
    name = RANK_NAMES.get(rank, str(rank))
    x, y = 20.7 * corner[0], 31.2 * corner[1]
    height, y = (9.6, y - 0.8) if name == "Q" else (11, y)  # room for the Q's tail
    letters = lettering(name, x, y, height, ink, STANDING_J[face] if name == "J" else face, max_width=11.6,
                        spacing=0.84 if rank == 10 else 1)
    return letters + pip(suit, x, 19.4 * corner[1], 8.4, ink)


def _two_indices(suit, rank, ink, face):
    """An index at the top left and the bottom right, and the suit alone in the other two corners."""
    return "".join(_index(suit, rank, ink, face, (side, side)) + pip(suit, -22 * side, 33.3 * side, 7.2, ink)
                   for side in (-1, 1))


def _pips(suit, rank):
    size = 15 if rank <= 3 else 12 if rank <= 6 else 11 if rank <= 8 else 10.4
    return "".join(pip(suit, 8.2 * column, 27 * row, size, turn=180 if row > 0 else 0) for column, row in PIPS[rank])


def _ace(suit):
    gold = "#c9a24a"
    return "".join([circle(0, 0, 19, **pen(gold, 0.8)), around(36, circle(0, 21, 0.55, fill=gold)),
                    around(2, path("M0-22.5Q1-25 3-26Q1-27 0-31Q-1-27-3-26Q-1-25 0-22.5Z", fill=gold)),
                    pip(suit, 0, 0.8 if suit == "hearts" else -0.4, 26)])


def classic_face(suit, rank):
    """Pips and court figures as on any card."""
    ink = INKS[suit]
    if rank in FIGURES:
        robe, trim = ROBES[suit]
        panel = path("M-13.5-37.2H15.5V-27.5H25.5V13.5H13.5V37.2H-15.5V27.5H-25.5V-13.5H-13.5Z",
                     fill=lighter(robe, 0.9), stroke="#c9a24a", stroke_width=0.5)
        middle = panel + court(suit, rank, ink, robe, trim)
    else:
        middle = _ace(suit) if rank == ACE else _pips(suit, rank)
    return card(middle, _two_indices(suit, rank, ink, SERIF))


def four_colour_face(suit, rank):
    """For small screens: a colour for each suit, and one large sign instead of pips."""
    ink = FOUR_INKS[suit]
    if rank in FIGURES:
        figure = place(0, 0, court(suit, rank, ink, *FOUR_ROBES[suit]), scale=0.94)
        return card(figure, _two_indices(suit, rank, ink, SANS))
    middle = (pip(suit, 0, 0, 32, ink) if rank == ACE else
              rect(-13.5, -36, 27, 72, 3, fill=lighter(ink, 0.9)) + pip(suit, 0, 0, 23, ink))
    return card(middle, *(_index(suit, rank, ink, SANS, corner) for corner in _CORNERS))
