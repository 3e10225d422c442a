"""The cut of the page's typefaces on a machine without the Noto faces names the package that brings them.

Usage: cut_typefaces_test.py PAGE_SOURCE_FOLDER
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CUT = Path(sys.argv.pop(1)) / "cut_typefaces.py"


class CutTypefaces(unittest.TestCase):
    def test_a_folder_without_noto_faces_names_their_package(self):
        with tempfile.TemporaryDirectory() as folder:
            faces, fonts = Path(folder, "noto"), Path(folder, "fonts")
            faces.mkdir()
            fonts.mkdir()
            (faces / "DejaVuSans-Regular.ttf").write_bytes(b"")
            done = subprocess.run([sys.executable, "-B", CUT, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", faces,
                                   fonts, Path(folder, "typefaces.json")], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertEqual(done.stderr, f"{faces} holds no Noto Sans, Serif or Music face: install the package "
                                      "fonts-noto-core\n")


if __name__ == "__main__":
    unittest.main()
