"""The shell's small pictures: buttons, cursors, default avatars and the lobby's signs."""

from .drawings import piece
from .svg import picture, piece_picture, place, rect

# Pictures that are one piece of a sheet, as drawn.
PLAIN = {
    "icons": {
        "files/frame": "frame", "files/add_friend": "add-friend", "files/RES/menu": "menu",
        "files/RES/pause": "pause", "files/RES/send": "send", "files/online/close": "locked",
        "files/online/open": "unlocked", "files/online/st_back": "gauge", "files/online/sp_pointer": "needle",
        "files/pc/st_back_pc": "plate", "files/online/Rooms/General Room": "house",
        "files/online/Rooms/Language": "globe", "files/builtin/VelmoraIco": "emblem",
        "files/builtin/eyeo": "eye-open", "files/builtin/eyec": "eye-shut", "files/builtin/tour": "cup",
    },
    "avatars": {"files/no_img0": "anyone", "files/no_img1": "man", "files/no_img2": "woman"},
    "cursors": {
        "icons/cursors/3dwarrow": "arrow", "icons/cursors/HAND1": "pointing", "icons/cursors/closehand1": "fist",
    },
}

CHAT_ACTIONS = {"add_user": "#2c9a4b", "chat_off": "#d98a1c", "chat_on": "#2c9a4b", "kick": "#cf3a35",
                "profile": "#2f74c0"}
DISABLED = "#b9bdc7"


def _icon(name, **colours):
    return piece("icons", name, **colours)


def _table_state(index):
    """A lobby table: waiting or playing; open, locked or full; watchers allowed or not."""
    playing, watchers, access = index >= 6, index % 6 >= 3, index % 3
    return picture(58, 19,
                   rect(0.5, 1, 57, 17, 8.5, fill="#fdf1dc" if playing else "#e6f5e9",
                        stroke="#dcb877" if playing else "#93c7a0"),
                   place(3, 2.5, _icon("playing" if playing else "waiting")),
                   place(20, 2.5, _icon(("free-seat", "locked", "full")[access])),
                   place(37, 4.5, _icon("eye-open" if watchers else "eye-shut")))


def _popup_slice(shift):
    """Five pixels of the player popup's panel, which is drawn fifteen wide."""
    return picture(5, 130, rect(0.5 - shift, 0.5, 14, 129, 3, fill="#fbf6e8", stroke="#8a6a3a"))


def _start_button(felt, sunk=0):
    return picture(100, 40, _icon("start-shadow"), place(0, sunk, _icon("start", felt=felt)))


def _badged_cursor(cursor, badge):
    return picture(32, 32, piece("cursors", cursor), piece("cursors", badge))


def files():
    for sheet, pictures in PLAIN.items():
        for file, name in pictures.items():
            yield f"{file}.svg", piece_picture(sheet, name)
    for action, colour in CHAT_ACTIONS.items():
        for suffix, ground in ("", colour), ("_d", DISABLED):
            sign = _icon(action.replace("_", "-"), ground=ground)
            yield f"files/RES/{action}{suffix}.svg", picture(18, 18, _icon("button", ground=ground), sign)
    for index in range(12):
        yield f"files/RES/t{index}.svg", _table_state(index)
    for index in range(3):
        yield f"files/user_information_0{index + 1}.svg", _popup_slice(5 * index)
    for index, state in enumerate(("silent", "sounding")):
        yield f"files/sound{index}.svg", picture(32, 32, _icon("speaker"), _icon(state))
    yield "files/builtin/padlock.svg", picture(16, 16, place(0, 0, _icon("locked"), scale=16 / 14))
    yield "files/online/Rooms/Tournaments.svg", picture(18, 18, place(0, 0, _icon("cup"), scale=18 / 32))
    yield "files/RES/UP.svg", _start_button("#e9a92e")
    yield "files/RES/OVER.svg", _start_button("#ffc54d")
    yield "files/RES/DOWN.svg", _start_button("#cc8d1c", sunk=2)
    yield "icons/cursors/CURSOR3.svg", _badged_cursor("pointing", "forbidden")
    yield "icons/cursors/HAND3.svg", _badged_cursor("pointing", "hourglass")
    yield "icons/cursors/pointerw.svg", _badged_cursor("arrow", "eye")
