"""Ludo: the board, drawn from the game's own geometry tables, and the pawns and the die."""

import math
import re
from pathlib import Path

from .svg import circle, darker, ellipse, lighter, path, pen, picture, place, rect, star, through

GEOMETRY = Path(__file__).resolve().parents[2] / "src/games/ludo/rules/geometry.h"

SIDE = 489
COLOURS = ("#dd3636", "#2472d6", "#f4bb1c", "#27a04e")  # red, blue, yellow, green
CARD = "#f9efd6"
LINE = "#54432e"
SQUARES_PER_SEAT, LANE_STEPS = 14, 5

DIE_SPOTS = {1: "4", 2: "26", 3: "246", 4: "0268", 5: "02468", 6: "023568"}  # cells of a three by three grid


def _points(table):
    """The points of one table of the geometry header, in the order in which they are written."""
    values = re.search(rf"\b{table}(\{{.*?);", GEOMETRY.read_text(), re.DOTALL)[1]
    return [(int(x), int(y)) for x, y in re.findall(r"\{(\d+), (\d+)\}", values)]


def _per_seat(points):
    count = len(points) // 4
    return [points[count * seat:count * (seat + 1)] for seat in range(4)]


def _middle(points):
    return tuple(sum(values) / len(points) for values in zip(*points))


def _square(point, fill, radius=13):
    return circle(*point, radius, fill=fill, stroke=LINE, stroke_width=1.1)


def _chevron(point, towards, colour):
    heading = math.degrees(math.atan2(towards[1] - point[1], towards[0] - point[0]))
    return place(*point, path("M-2.5-5.5L3.5 0L-2.5 5.5", **pen(colour, 2.8)), turn=heading)


def _corner(centre, yard, colour):
    """A seat's quarter of the board, between two arms of the cross, with its yard."""
    x, y = _middle(yard)
    near, far = 62, SIDE / 2 - 6
    left = centre[0] + near if x > centre[0] else centre[0] - far
    top = centre[1] + near if y > centre[1] else centre[1] - far
    return "".join([
        rect(left, top, far - near, far - near, 12, fill=lighter(colour, 0.3)),
        *(star(left + 16 + 18 * column, top + 16 + 18 * row, 4, fill=lighter(colour, 0.45))
          for column in range(9) for row in range(9) if (column + row) % 2 == 0),
        rect(x - 42, y - 41, 84, 84, 22, fill="#000000", fill_opacity=0.16),
        rect(x - 41, y - 41, 82, 82, 21, fill=colour, stroke="#fffaf0", stroke_width=2),
        *(circle(*spot, 15, fill=lighter(colour, 0.8), stroke=darker(colour, 0.3)) for spot in yard),
    ])


def _home_ground(centre, way, colour):
    """The band under a seat's lane, and its triangle in the middle of the board."""
    reach = math.dist(centre, way[LANE_STEPS - 1])
    dx, dy = (round((way[0][axis] - centre[axis]) / math.dist(centre, way[0])) * (reach - 14.5) for axis in (0, 1))
    wedge = [centre, (centre[0] + dx - dy, centre[1] + dy + dx), (centre[0] + dx + dy, centre[1] + dy - dx)]
    return (path(through(way[:LANE_STEPS + 1]), **pen(colour, 35)) +
            path(through(wedge) + "Z", fill=colour, stroke="#fffaf0", stroke_width=1.5))


def _home_squares(way, colour):
    lane = (_square(step, lighter(colour, 0.62)) + _chevron(step, way[LANE_STEPS], lighter(colour, 0.2))
            for step in way[:LANE_STEPS])
    slots = (circle(*slot, 11.3, fill=lighter(colour, 0.8), stroke=darker(colour, 0.3)) for slot in way[LANE_STEPS:])
    return "".join([*lane, *slots])


def _board(own_colour):
    (left, top), = _points("kBoardCorner")
    track, ways, yards = _points("pplace"), _per_seat(_points("pplacef")), _per_seat(_points("pplaceb"))
    centre = _middle([point for way in ways for point in way])
    colours = COLOURS[own_colour:] + COLOURS[:own_colour]

    corners, homes, squares = [], [], [_square(point, "#ffffff") for point in track]
    for seat, (colour, way, yard) in enumerate(zip(colours, ways, yards)):
        last, start, second = (track[SQUARES_PER_SEAT * seat + step] for step in (-1, 0, 1))
        corners.append(_corner(centre, yard, colour))
        homes.append(_home_ground(centre, way, colour))
        squares += [_square(start, colour), _chevron(start, second, "#ffffff"), _chevron(last, way[0], colour),
                    _home_squares(way, colour)]
    road = path(through(track) + "Z", **pen(CARD, 36)) + path(through(track) + "Z", **pen(LINE, 3))
    return picture(SIDE, SIDE,
                   rect(1.5, 1.5, SIDE - 3, SIDE - 3, 15, fill=CARD, stroke="#6b3a1e", stroke_width=3),
                   place(-left, -top, *corners, road, *homes, *squares))


def _pawn(colour):
    """A white rim sets a pawn off from the squares of its own colour."""
    outline = ("M8 9.6A4.7 4.7 0 1 1 14 9.6C14.6 13 19.2 15 19.2 18"
               "C19.2 21.4 2.8 21.4 2.8 18C2.8 15 7.4 13 8 9.6Z")
    return picture(22, 22,
                   path(outline, **pen("#ffffff", 2.8)),
                   path(outline, fill=colour, stroke=darker(colour, 0.65), stroke_width=1),
                   path(outline, fill="url(#dome)"),
                   path("M7.2 10.4H14.8", **pen(darker(colour, 0.65), 1.5)),
                   ellipse(9.6, 4.3, 1.5, 1.2, fill="#ffffff", fill_opacity=0.85),
                   path("M8.6 13Q7.4 15.4 5.6 17.2", **pen("#ffffff", 1.1, 0.6)))


def _die(throw, face, ink):
    spots = (circle(6.4 + 5.5 * (cell % 3), 6.1 + 5.5 * (cell // 3), 3 if throw == 1 else 2.15, fill=ink)
             for cell in map(int, DIE_SPOTS[throw]))
    return picture(24, 24, rect(0.5, 0.5, 23, 23, 5, fill=darker(face, 0.22), stroke=ink),
                   rect(1.1, 1.1, 21.4, 20.8, 4.4, fill=face), *spots)


def files():
    for index, colour in enumerate(COLOURS):
        yield f"files/nssc/board{index + 1}.svg", _board(index)
        yield f"files/nssc/p{index + 1}.svg", _pawn(colour)
    yield "files/nssc/star.svg", picture(22, 22, star(11, 11.8, 10.4, fill="#ff8a1e", stroke="#5e2a00"),
                                         star(11, 11.8, 5.8, fill="#fff2a8"))
    for throw in DIE_SPOTS:
        yield f"files/backgammon/dice/1/{throw}.svg", _die(throw, "#ffffff", "#22242e")
        yield f"files/backgammon/dice/1/_{throw}.svg", _die(throw, "#c9c7c0", "#7b7a78")
