"""Puts the page's own files beside the built program, marked with the page's version.

The version is a digest of everything that the page serves: the program, its package, the files below velmora/ and the
page's own files. The page and its service worker carry it, so that the worker keeps each version in a cache of its
own. Usage: page_version.py SOURCE_FOLDER PAGE_FOLDER
"""

import hashlib
import shutil
import sys
from pathlib import Path

MARKED = ("index.html", "service-worker.js")
COPIED = ("manifest.json",)
PROGRAM = ("velmora.js", "velmora.wasm", "velmora.data")


def digest(source: Path, page: Path) -> str:
    files = [source / name for name in MARKED + COPIED] + [page / name for name in PROGRAM]
    files += sorted(file for file in (page / "velmora").rglob("*") if file.is_file())
    total = hashlib.sha256()
    for file in files:
        total.update(file.relative_to(page if file.is_relative_to(page) else source).as_posix().encode() + b"\0")
        total.update(hashlib.sha256(file.read_bytes()).digest())
    return total.hexdigest()[:16]


def main(source: Path, page: Path) -> None:
    version = digest(source, page)
    for name in MARKED:
        text = (source / name).read_text(encoding="utf-8")
        (page / name).write_text(text.replace("@PAGE_VERSION@", version), encoding="utf-8")
    for name in COPIED:
        shutil.copyfile(source / name, page / name)


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
