"""Copies the asset root's files/, icons/ and Sound/ into the page's package, keeping out what the page's server serves.

The package is fetched before the first frame, so it holds each drawing only as a stub with its size, and of the voice
clips (the calls, in every language) only a list of their names, Sound/voices.txt: a file for each of those thousands
would slow the page's start. The browser loads the drawings and the voices themselves from the page's server when they
are first wanted.

It also lists, in OFFLINE_LIST, what of that the page keeps so that every game plays offline: each drawing but those of
the lobby, the registration and the chat, and every voice clip, of which the page keeps only the languages played.
Usage: package_assets.py ASSET_ROOT PACKAGE_FOLDER OFFLINE_LIST
"""

import json
import re
import shutil
import sys
from pathlib import Path

SIZE = re.compile(rb'<svg\b[^>]*?\swidth="([^"]+)"[^>]*?\sheight="([^"]+)"', re.S)


def drawing_stub(drawing: bytes) -> bytes:
    found = SIZE.search(drawing[:4096])
    if not found:
        return drawing  # Its size needs the whole drawing.
    width, height = found.groups()
    return b'<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s"/>\n' % (width, height)


def is_voice(relative: Path) -> bool:
    # The voices are in a folder for each language, below the clips that every language plays.
    return relative.parts[0] == "Sound" and len(relative.parts) > 2


# Pictures of what only a connection to the server shows: the players' flags and the chat's emoticons.
ONLINE_ONLY = (("files", "flags"), ("files", "emote"))


def needed_offline(relative: Path) -> bool:
    return relative.suffix == ".svg" and relative.parts[:2] not in ONLINE_ONLY


def packaged(relative: Path, file: Path) -> bytes:
    if relative.parts[0] in ("files", "icons") and relative.suffix == ".svg":
        return drawing_stub(file.read_bytes())
    return file.read_bytes()


def main(source: Path, target: Path, offline_list: Path) -> None:
    if target.exists():
        shutil.rmtree(target)
    voices = []
    drawings = []
    for folder in ("files", "icons", "Sound"):
        for file in sorted((source / folder).rglob("*")):
            if not file.is_file():
                continue
            relative = file.relative_to(source)
            if is_voice(relative):
                voices.append(relative.relative_to("Sound").as_posix())
                continue
            if needed_offline(relative):
                drawings.append(relative.as_posix())
            copy = target / relative
            copy.parent.mkdir(parents=True, exist_ok=True)
            copy.write_bytes(packaged(relative, file))
    (target / "Sound" / "voices.txt").write_text("".join(voice + "\n" for voice in voices), encoding="utf-8")
    # The list stands beside the page's copy of the asset root, and names each file relative to itself; the voices by
    # their folders, one for each language and one for each affiliate's own below it.
    folders = {}
    for voice in voices:
        folder, name = ("Sound/" + voice).rsplit("/", 1)
        folders.setdefault(folder + "/", []).append(name)
    listed = {"drawings": drawings, "voices": folders}
    offline_list.parent.mkdir(parents=True, exist_ok=True)
    offline_list.write_text(json.dumps(listed, separators=(",", ":")) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]))
