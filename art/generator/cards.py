"""The card sets, the catalogue that lists them, and the signs of the bids."""

from xml.etree import ElementTree

from .backs import back_sets
from .faces import classic_face, four_colour_face
from .fonts import lettering
from .suits import SUITS, pip
from .svg import path, pen, picture, rect

FACE_SETS = {"Velmora": classic_face, "Four Colours": four_colour_face}


def _faces(listing):
    for number, (name, face) in enumerate(FACE_SETS.items(), 1):
        entry = ElementTree.SubElement(listing, "f", name=name)
        for suit_number, suit in enumerate(SUITS, 1):
            for rank in range(2, 15):
                # The games take a card's id from the fifth part of its path.
                stem = f"files/cards/CARDS_{number}/RES/{100 * suit_number + rank}"
                ElementTree.SubElement(entry, "c", url=f"{stem}.png")
                yield f"{stem}.svg", face(suit, rank)


def _backs(listing):
    for number, (name, backs) in enumerate(back_sets().items(), 1):
        entry = ElementTree.SubElement(listing, "b", name=name)
        for position, (back, drawing) in enumerate(backs.items(), 1):
            stem = f"files/cards/BACKS_{number}/RES/{position}"
            ElementTree.SubElement(entry, "c", name=back, url=f"{stem}.png")
            yield f"{stem}.svg", drawing


def _bids():
    """Pass, the four suits, no trumps, all trumps, double and redouble."""
    def tile(*sign, fill="url(#paper)"):
        return picture(24, 24, rect(0.5, 0.5, 23, 23, 4, fill=fill, stroke="#000000", stroke_opacity=0.35), *sign)

    return [
        tile(path("M7 12H17", **pen("#ffffff", 3.2)), fill="#5f8f72"),
        *(tile(pip(suit, 12, 12, 17)) for suit in SUITS),
        tile(lettering("NT", 12, 12, 10.5, "#23488f", max_width=20)),
        tile(*(pip(suit, x, y, 9) for suit, (x, y) in zip(SUITS, ((7, 7), (17, 7), (7, 17), (17, 17))))),
        tile(lettering("×2", 12, 12, 11, "#ffffff", max_width=19), fill="#cb2b3c"),
        tile(lettering("×4", 12, 12, 11, "#ffffff", max_width=19), fill="#2a56a5"),
    ]


def files():
    catalogue = ElementTree.Element("conf")
    yield from _faces(ElementTree.SubElement(catalogue, "faces"))
    yield from _backs(ElementTree.SubElement(catalogue, "backs"))
    ElementTree.indent(catalogue)
    yield "files/cards/config.xml", ElementTree.tostring(catalogue, encoding="utf-8", xml_declaration=True)
    for code, drawing in enumerate(_bids()):
        yield f"files/bid/{code}.svg", drawing
