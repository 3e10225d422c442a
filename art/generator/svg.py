"""Builds SVG Tiny as text. Keyword arguments are attributes, with _ for -."""

import base64
import math
import re

from . import drawings


def _text(value):
    return f"{round(value, 3):g}" if isinstance(value, float) else str(value)


def element(name, *children, **attributes):
    head = name + "".join(f' {key.replace("_", "-")}="{_text(value)}"' for key, value in attributes.items())
    return f"<{head}>{''.join(children)}</{name}>" if children else f"<{head}/>"


def group(*children, **attributes):
    return element("g", *children, **attributes)


def rect(x, y, width, height, radius=0, **attributes):
    if radius:
        attributes["rx"] = radius
    return element("rect", x=x, y=y, width=width, height=height, **attributes)


def circle(x, y, radius, **attributes):
    return element("circle", cx=x, cy=y, r=radius, **attributes)


def ellipse(x, y, rx, ry, **attributes):
    return element("ellipse", cx=x, cy=y, rx=rx, ry=ry, **attributes)


def path(data, **attributes):
    return element("path", d=data, **attributes)


def through(points):
    """Path data of straight lines through the points."""
    return "M" + "L".join(f"{_text(x)} {_text(y)}" for x, y in points)


def star(x, y, radius, **attributes):
    reaches = (radius, 0.45 * radius) * 5
    points = ((x + reach * math.sin(i * math.pi / 5), y - reach * math.cos(i * math.pi / 5))
              for i, reach in enumerate(reaches))
    return path(through(points) + "Z", **attributes)


def pen(colour, width, opacity=1):
    """The attributes of an unfilled line."""
    return {"fill": "none", "stroke": colour, "stroke_width": width, "stroke_opacity": opacity}


def place(x, y, *children, scale=1, turn=0, mirror=False):
    """The children, mirrored left to right, scaled and turned about their origin, which goes to (x, y)."""
    steps = f"translate({_text(x)} {_text(y)})"
    if turn:
        steps += f" rotate({_text(turn)})"
    if scale != 1 or mirror:
        steps += f" scale({-scale if mirror else scale:g} {scale:g})"
    return group(*children, transform=steps)


def around(count, *children):
    """The children, repeated evenly around the origin."""
    return "".join(place(0, 0, *children, turn=360 * i / count) for i in range(count))


def mix(colour, other, share):
    """The #rrggbb colour that lies `share` of the way from one colour to the other."""
    pairs = zip(bytes.fromhex(colour[1:]), bytes.fromhex(other[1:]))
    return "#" + bytes(round(a + (b - a) * share) for a, b in pairs).hex()


def lighter(colour, share):
    return mix(colour, "#ffffff", share)


def darker(colour, share):
    return mix(colour, "#000000", share)


def image(name, png, x, y, width, height):
    """Defines a PNG image, to be drawn with `use`."""
    source = {"xlink:href": "data:image/png;base64," + base64.b64encode(png).decode()}
    return element("defs", element("image", id=name, x=x, y=y, width=width, height=height, **source))


def use(name, x, y, **attributes):
    return element("use", x=x, y=y, **{"xlink:href": "#" + name}, **attributes)


def shrunk_image(png, x, y, width, height):
    """A PNG image that is shown at a fraction of its size.

    Qt looks at only four pixels of an image for each one that it paints, and would drop thin lines and small stars.
    So the image is laid over itself a number of times, slightly shifted, each layer getting an equal say.
    """
    shifts = [(0, 0), (-0.3, -0.1), (0.3, 0.1), (0.1, -0.3), (-0.1, 0.3), (-0.2, 0.2), (0.2, -0.2), (0.2, 0.3),
              (-0.2, -0.3)]
    layers = (use("image", dx, dy, opacity=1 / count) for count, (dx, dy) in enumerate(shifts, 1))
    return image("image", png, x, y, width, height) + "".join(layers)


def picture(width, height, *children):
    """A whole file of the given logical size, with the gradients of paints.svg that it uses."""
    body = "".join(children)
    paints = "".join(drawings.paint(name) for name in sorted(set(re.findall(r"url\(#([\w-]+)\)", body))))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" version="1.2" '
            f'baseProfile="tiny" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
            f'<defs>{paints}</defs><g stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>\n')


def piece_picture(sheet, name, **colours):
    """A hand-drawn piece as a whole file."""
    return picture(*drawings.size(sheet, name), drawings.piece(sheet, name, **colours))
