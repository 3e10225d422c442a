"""Encodes clips with sox."""

import subprocess
import tempfile
from pathlib import Path

RATE = 22050  # that of espeak-ng and of the mixer
SAMPLE_BYTES = 2


def encode(clips, kilobits, *effects):
    """An MP3 for each clip of 16-bit samples, after the given sox effects.

    One run of sox does them all: starting it takes longer than encoding a word.
    """
    chains = []
    for clip in clips:
        chains += [":", "newfile", ":", "trim", "0", f"{len(clip) // SAMPLE_BYTES}s", *effects]
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder, "clips.raw")
        source.write_bytes(b"".join(clips))
        subprocess.run(["sox", "-V1", "-D", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", source,
                        "-C", f"{kilobits}.7", Path(folder, "clip.mp3"), *chains[3:]], check=True)
        return [file.read_bytes() for file in sorted(Path(folder).glob("*.mp3"))]
