"""Copies a folder of the asset tree into the page's package, each drawing as a stub that holds only its size.

The browser loads the drawings themselves from the page's server when they are first wanted, so that the package,
which is fetched before the first frame, stays small. Usage: package_drawings.py ASSET_FOLDER PACKAGE_FOLDER
"""

import re
import shutil
import sys
from pathlib import Path

SIZE = re.compile(rb'<svg\b[^>]*?\swidth="([^"]+)"[^>]*?\sheight="([^"]+)"', re.S)


def stub(drawing: bytes) -> bytes:
    found = SIZE.search(drawing[:4096])
    if not found:
        return drawing  # Its size needs the whole drawing.
    width, height = found.groups()
    return b'<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s"/>\n' % (width, height)


def main(source: Path, target: Path) -> None:
    if target.exists():
        shutil.rmtree(target)
    for file in source.rglob("*"):
        if not file.is_file():
            continue
        copy = target / file.relative_to(source)
        copy.parent.mkdir(parents=True, exist_ok=True)
        if file.suffix == ".svg":
            copy.write_bytes(stub(file.read_bytes()))
        else:
            shutil.copyfile(file, copy)


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
