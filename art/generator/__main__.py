"""python3 -m generator ASSET_ROOT FAMILY...: writes the files of each family below the asset root."""

import importlib
import sys
from pathlib import Path


def main(root, *families):
    for family in families:
        for name, content in importlib.import_module(f"{__package__}.{family}").files():
            path = Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(content.encode() if isinstance(content, str) else content)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
