"""Chairs and the people in them, seen from above.

A figure is drawn facing up, with the middle of the playing field's edge as its origin, and turned to each place.
"""

import math
from dataclasses import dataclass

from .drawings import piece
from .rooms import FIELD_HEIGHT, FIELD_WIDTH, OLVAST, RIM, STANDARD
from .svg import darker, group, lighter, path, pen, picture, place, rect, through


@dataclass(frozen=True)
class Person:
    skin: str
    hair: str
    hairstyle: str
    cloth: str
    accent: str
    outfit: str
    legs: str
    arms: tuple  # the poses of the left and the right arm
    extras: tuple = ()  # pieces worn on the head, below the hair
    drink: str = ""


# A pose is the elbow and the wrist of a left arm.
RESTING = (-56, 58), (-37, 32)
FOLDED = (-53, 52), (-21, 31)
OPEN = (-54, 62), (-47, 33)

FAIR, ROSY, OLIVE, BROWN, DARK = "#f3cba6", "#efbd9d", "#dba878", "#b57a4f", "#8a5636"

MEN = (
    Person(FAIR, "#5a3822", "parted", "#2f4d7c", "#c2372f", "jacket", "#2b3345", (RESTING, FOLDED)),
    Person(ROSY, "#cfcfd2", "bald", "#7f8a4a", "#efe6d2", "waistcoat", "#4a4036", (FOLDED, RESTING), ("glasses",),
           "coffee"),
    Person(DARK, "#221a18", "curly", "#e0a030", "#fff3dc", "jumper", "#31496b", (FOLDED, FOLDED)),
    Person(OLIVE, "#2c221e", "fedora", "#70757f", "#27303f", "jacket", "#3d4048", (RESTING, RESTING), (), "tea"),
    Person(FAIR, "#c98f3f", "tousled", "#2b8c8a", "#f2f0e6", "striped", "#3b4f74", (OPEN, FOLDED)),
)
WOMEN = (
    Person(FAIR, "#e2b55a", "long", "#c9364a", "#fff4e6", "blouse", "#8e2434", (FOLDED, FOLDED)),
    Person(OLIVE, "#2a1d1c", "bob", "#f0e6d6", "#d1443c", "striped", "#2f3f63", (RESTING, FOLDED), (), "coffee"),
    Person(ROSY, "#d7d5dc", "bun", "#7a58a6", "#f5efff", "blouse", "#463a5e", (FOLDED, RESTING), ("glasses",), "tea"),
    Person(FAIR, "#b04a22", "plait", "#3b8a5a", "#f4d97a", "jumper", "#40392f", (FOLDED, OPEN)),
    Person(BROWN, "#33201a", "puff", "#3a7fc4", "#f6b83c", "blouse", "#27507e", (RESTING, RESTING)),
)

# Each place: the middle of its edge of the field, and the turn that makes a figure face the table from there.
EDGES = {2: (FIELD_WIDTH / 2, FIELD_HEIGHT, 0), 3: (FIELD_WIDTH, FIELD_HEIGHT / 2, -90),
         5: (FIELD_WIDTH / 2, 0, 180), 6: (0, FIELD_HEIGHT / 2, 90)}

# Where the shell puts the picture of each place, from the field's corner, and the picture's size.
FRAMES = {
    STANDARD: {2: (314, 512, 152, 173), 3: (777, 176, 152, 154), 5: (314, -173, 152, 173), 6: (-152, 176, 152, 154)},
    OLVAST: {2: (299, 482, 182, 173), 3: (761, 151, 168, 204), 5: (270, -165, 240, 173), 6: (-137, 151, 152, 204)},
}


def _colours(person):
    colours = {"legs": person.legs, "accent": person.accent}
    for name in "skin", "hair", "cloth":
        colour = getattr(person, name)
        colours |= {name: colour, f"{name}_dark": darker(colour, 0.32), f"{name}_light": lighter(colour, 0.24)}
    return colours


def _limb(start, end, start_radius, end_radius, **attributes):
    """A tapering shape with round ends."""
    length = math.dist(start, end)
    nx, ny = (start[1] - end[1]) / length, (end[0] - start[0]) / length

    def side(point, radius):
        return f"{point[0] + nx * radius:.1f} {point[1] + ny * radius:.1f}"

    return path(f"M{side(start, start_radius)}L{side(end, end_radius)}"
                f"A{end_radius} {end_radius} 0 0 0 {side(end, -end_radius)}L{side(start, -start_radius)}"
                f"A{start_radius} {start_radius} 0 0 0 {side(start, start_radius)}Z", **attributes)


def _arm(person, pose, colours):
    shoulder, (elbow, wrist) = (-39, 94), pose
    heading = math.degrees(math.atan2(wrist[0] - elbow[0], elbow[1] - wrist[1]))
    bare = person.outfit == "blouse"
    sleeve = person.accent if person.outfit == "waistcoat" else person.cloth
    forearm = person.skin if bare else sleeve

    def limb(start, end, radii, colour):
        return (_limb(start, end, *radii, fill=colour, stroke=darker(colour, 0.32), stroke_width=1) +
                path(through([start, end]), **pen(lighter(colour, 0.4), radii[1], 0.22)))

    return "".join([
        path(through([shoulder, (elbow[0] + 1, elbow[1] + 2), (wrist[0] + 1, wrist[1] + 2)]),
             **pen("#000000", 21, 0.16)),
        limb(elbow, wrist, (8, 5) if bare else (10, 7), forearm),
        place(*wrist, piece("people", "hand", **colours), piece("people", "bracelet" if bare else "cuff", **colours),
              turn=heading),
        limb(shoulder, elbow, (12, 9.5) if bare else (13, 10.5), sleeve),
    ])


def _body(person, build):
    colours = _colours(person)

    def pieces(*names):
        return "".join(piece("people", name, **colours) for name in names)

    left, right = (_arm(person, pose, colours) for pose in person.arms)
    trunk = left + place(0, 0, right, mirror=True) + pieces("torso", person.outfit)
    return "".join([
        pieces("legs"),
        rect(-32, RIM, 64, 16, fill="url(#fade-down)"),
        place(58, 17, pieces(person.drink)) if person.drink else "",
        group(trunk, transform=f"scale({build} 1)"),
        place(0, 89, pieces("head", *person.extras, person.hairstyle)),
    ])


def _seat(skin, number, body):
    if number not in EDGES:
        return _spare_seat(skin, body)
    left, top, width, height = FRAMES[skin][number]
    x, y, turn = EDGES[number]
    return picture(width, height, place(x - left, y - top, _chair(skin), body, turn=turn))


def _spare_seat(skin, body):
    """The extra places of large tables have no side of their own."""
    return picture(152, 154, place(76, 0, _chair(skin), body))


def _chair(skin):
    return piece("people", "chair", leather=skin.leather, leather_dark=darker(skin.leather, 0.35),
                 leather_light=lighter(skin.leather, 0.2), wood=darker(skin.wood, 0.35))


def files():
    men = [_body(person, build=1) for person in MEN]
    women = [_body(person, build=0.9) for person in WOMEN]
    # The second skin has one cast for its four sides, and takes person 3 for the woman.
    mixed = [*men[:3], women[0], men[3]]
    for skin in STANDARD, OLVAST:
        for number in range(7):
            folder = f"files/skins/{skin.folder}"
            yield f"{folder}0/{number}.svg", _seat(skin, number, "")
            casts = {1: mixed} if skin is OLVAST and number in EDGES else {1: men, 2: women}
            for variant, cast in casts.items():
                for index, body in enumerate(cast):
                    yield f"{folder}{variant}/{number}/{index}.svg", _seat(skin, number, body)
