"""The hand-drawn pieces. A sheet in art/drawings holds each as an inner <svg> with an id."""

import functools
import re
from pathlib import Path
from xml.etree import ElementTree

FOLDER = Path(__file__).resolve().parents[1] / "drawings"


@functools.cache
def _sheet(sheet):
    root = ElementTree.parse(FOLDER / f"{sheet}.svg").getroot()
    for node in root.iter():
        node.tag = node.tag.rpartition("}")[2]
        node.text = node.tail = None
    return {node.get("id"): node for node in root.iter() if node.get("id")}


def _markup(node):
    return ElementTree.tostring(node, encoding="unicode")


def piece(sheet, name, **colours):
    """The markup of a piece, with each var(--some-name) replaced by the colour `some_name`."""
    markup = "".join(map(_markup, _sheet(sheet)[name]))
    return re.sub(r"var\(--([\w-]+)\)", lambda found: colours[found[1].replace("-", "_")], markup)


def size(sheet, name):
    node = _sheet(sheet)[name]
    return int(node.get("width")), int(node.get("height"))


def paint(name):
    return _markup(_sheet("paints")[name])
