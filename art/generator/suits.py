"""The four suit signs."""

from .drawings import piece
from .svg import place

SUITS = ("clubs", "diamonds", "hearts", "spades")  # numbered from 1, as in a card's id
BLACK = "#1b1d26"
RED = "#cc1f2d"
INKS = {"clubs": BLACK, "diamonds": RED, "hearts": RED, "spades": BLACK}


def pip(suit, x, y, size, ink=None, turn=0):
    """A suit sign of the given height, centred on (x, y)."""
    return place(x, y, piece("suits", suit, ink=ink or INKS[suit]), scale=size / 100, turn=turn)
