"""Jacks, queens and kings: two-headed figures around the centre of a card."""

from .drawings import piece
from .suits import pip
from .svg import group, place

FIGURES = {11: "jack", 12: "queen", 13: "king"}

BLOND, AUBURN, BROWN, RAVEN, GREY = "#e8b84e", "#c4622c", "#8c5a34", "#5b4a5e", "#e4e4ea"

# The hair of each figure and what it holds.
LOOKS = {
    "clubs": {11: (BROWN, "oak-leaf"), 12: (AUBURN, "fan"), 13: (BROWN, "orb")},
    "diamonds": {11: (AUBURN, "pennant"), 12: (BROWN, "tulip"), 13: (AUBURN, "sceptre")},
    "hearts": {11: (BLOND, "halberd"), 12: (BLOND, "rose"), 13: (BLOND, "sword")},
    "spades": {11: (RAVEN, "sword"), 12: (RAVEN, "lily"), 13: (GREY, "sword")},
}


def court(suit, rank, ink, robe, trim):
    hair, held = LOOKS[suit][rank]

    def pieces(*names):
        return "".join(piece("courts", name, robe=robe, trim=trim, hair=hair) for name in names)

    figure = FIGURES[rank]
    person = pieces(f"{figure}-body", "face", f"{figure}-head")
    # Queens look the other way, so that they face their kings in a sorted hand.
    half = place(0, 0, person, mirror=figure == "queen") + pieces(held, "hand")
    drawing = group(half, place(0, 0, half, turn=180), pieces("belt"), stroke="#232544", stroke_width=0.9)
    return place(0, 0, drawing, pip(suit, 0, 0, 9, ink), scale=0.5)
