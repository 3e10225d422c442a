"""Gives the package that the program's script loads an id drawn from its bytes, so that one page builds to one version.

emscripten's packager marks the package with a random id, which only its cache of packages reads (the page uses none):
each link would make another script, another version of the page, and a service worker that fetches it all again.
The id becomes one of the same form taken from a digest of the package.
Usage: steady_package_id.py PROGRAM_SCRIPT PACKAGE
"""

import hashlib
import re
import sys
import uuid
from pathlib import Path

ID = re.compile(r'"package_uuid":"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"')


def main(script: str, package: str) -> int:
    text = Path(script).read_text(encoding="utf-8")
    steady = uuid.UUID(bytes=hashlib.sha256(Path(package).read_bytes()).digest()[:16], version=4)
    text, found = ID.subn(f'"package_uuid":"{steady}"', text)
    if found != 1:
        print(f"{script}: {found} package ids, not one", file=sys.stderr)
        return 1
    Path(script).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
