"""The check of the page's scripts, on small typefaces of its own: it fails whenever it would check less than the table.

Usage: check_scripts_test.py PAGE_SOURCE_FOLDER
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

CHECK = Path(sys.argv.pop(1)) / "check_scripts.py"


def typeface(path: Path, family: str, codes) -> None:
    """A typeface that maps `codes`, each to an empty glyph."""
    names = {code: f"u{code:04X}" for code in codes}
    order = [".notdef", *names.values()]
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(names)
    empty = TTGlyphPen(None).glyph()
    builder.setupGlyf({name: empty for name in order})
    builder.setupHorizontalMetrics({name: (500, 0) for name in order})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"})
    builder.setupOS2()
    builder.setupPost()
    path.parent.mkdir(parents=True, exist_ok=True)
    builder.save(str(path))


class CheckScripts(unittest.TestCase):
    """A page whose own face draws Latin, with one cut for Greek alpha and beta; the system draws Latin and Greek."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = Path(folder.name)
        self.own = self.root / "DejaVuSans.ttf"
        typeface(self.own, "Page", range(0x20, 0x5B))
        self.manifest = self.root / "page" / "velmora" / "typefaces.json"
        typeface(self.manifest.parent / "fonts" / "greek.ttf", "Cut Greek", [0x3B1, 0x3B2])
        self.manifest.write_text(json.dumps([{"file": "greek.ttf", "family": "Cut Greek", "scripts": "Greek",
                                              "ranges": "03B1-03B3"}]))
        self.system = self.root / "system"
        typeface(self.system / "truetype" / "latin.ttf", "System Latin", range(0x20, 0x5B))
        typeface(self.system / "truetype" / "greek.ttf", "System Greek", range(0x3B1, 0x3C2))
        self.table = self.root / "samples.json"

    def check(self, rows, system=None, undrawn=None):
        if not isinstance(rows, str):
            rows = json.dumps([{"script": script, "text": text} for script, text in rows], ensure_ascii=False)
        self.table.write_text(rows, encoding="utf-8")
        listed = self.root / "undrawn.json"
        listed.write_text(undrawn if isinstance(undrawn, str) else json.dumps(undrawn or {}), encoding="utf-8")
        return subprocess.run([sys.executable, "-B", CHECK, self.own, self.manifest, self.table, listed,
                               system or self.system], capture_output=True, text=True)

    def test_the_page_drawing_every_sample_passes(self):
        done = self.check([("Latin", "ABC"), ("Greek", "αβ"), ("Joined", "A\u200dB")])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("3 of 3 samples", done.stdout)

    def test_a_character_that_the_page_lacks_fails_also_beside_one_that_no_face_draws(self):
        # The system draws gamma, which the cut lacks; no face draws the ideograph beside it in that sample.
        done = self.check([("Latin", "ABC"), ("Greek", "αβγ 𠀀")], undrawn={"Han": ["U+20000"]})
        self.assertEqual(done.returncode, 1)
        self.assertIn("the page does not draw Greek: U+03B3 (not in greek.ttf)", done.stderr)
        self.assertIn("undrawn: Greek (U+20000)", done.stdout)

    def test_a_character_that_no_face_draws_passes_only_where_the_list_names_it(self):
        # However few typefaces the machine has, a character that the page lacks is a failure unless it is listed.
        rows = [("Latin", "ABC"), ("Han", "𠀀"), ("Greek", "α𪜀")]
        done = self.check(rows, undrawn={"Han": ["U+20000", "U+2A700"]})
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("undrawn: Han (U+20000); Greek (U+2A700)", done.stdout)
        done = self.check(rows, undrawn={"Han": ["U+20000"]})
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertIn("the page does not draw Greek: U+2A700 (in no fallback)", done.stderr)

    def test_a_listed_character_that_a_system_face_draws_fails(self):
        done = self.check([("Greek", "αβγ")], undrawn={"Greek": ["U+03B3"]})
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertIn("U+03B3 (listed as undrawn, but a typeface here draws it)", done.stderr)

    def test_a_list_of_undrawn_characters_that_cannot_be_read_whole_fails(self):
        for name, text in {"not JSON": '{"Han": ["U+20000"]', "no object": '["U+20000"]',
                           "not a code point": '{"Han": ["20000"]}', "not a list": '{"Han": "U+20000"}'}.items():
            with self.subTest(name):
                done = self.check([("Latin", "ABC")], undrawn=text)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertIn("undrawn.json", done.stderr)

    def test_the_system_faces_are_found_through_symbolic_links(self):
        linked = self.root / "linked"
        (linked / "elsewhere").mkdir(parents=True)
        os.symlink(self.system / "truetype", linked / "truetype")
        os.symlink(self.system / "truetype" / "greek.ttf", linked / "elsewhere" / "greek.ttf")
        os.symlink(linked, linked / "elsewhere" / "back")  # A circle, walked once.
        done = self.check([("Greek", "αβγ")], system=linked)
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertIn("U+03B3", done.stderr)

    def test_a_folder_without_typefaces_fails(self):
        empty = self.root / "empty"
        (empty / "truetype").mkdir(parents=True)
        (empty / "truetype" / "broken.ttf").write_bytes(b"not a typeface")
        for folder in (empty, self.root / "missing"):
            with self.subTest(folder=folder.name):
                done = self.check([("Latin", "ABC")], system=folder)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertIn("cannot be judged", done.stderr)

    def test_a_table_that_cannot_be_read_whole_fails(self):
        for name, text in {
            "not JSON": '[{"script": "Latin", "text": "ABC"},',
            "no list": '{"script": "Latin", "text": "ABC"}',
            "empty": "[]",
            "a row without its text": '[{"script": "Latin", "text": "ABC"}, {"script": "Greek"}]',
            "a row with more": '[{"script": "Greek", "text": "αβ", "txet": "γ"}]',
            "an empty text": '[{"script": "Greek", "text": ""}]',
            "a script twice": '[{"script": "Greek", "text": "α"}, {"script": "Greek", "text": "γ"}]',
        }.items():
            with self.subTest(name):
                done = self.check(text)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertIn(str(self.table), done.stderr)


if __name__ == "__main__":
    unittest.main()
