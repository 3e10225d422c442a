"""Levels clips and encodes them with sox."""

import array
import itertools
import math
import subprocess
import tempfile
from pathlib import Path

RATE = 22050  # that of espeak-ng and of the mixer
SAMPLE_BYTES = 2
LOUDNESS = 0.1  # the root mean square of every clip's loudest moment, of full scale
MOMENT = RATE // 20
CEILING = 0.7  # of full scale, which no peak passes


def levelled(samples):
    """The clip as 16-bit samples, as loud as every other one: effects and both voices alike."""
    energy = list(itertools.accumulate((sample * sample for sample in samples), initial=0))
    power = max(energy[min(i + MOMENT, len(samples))] - energy[i] for i in range(0, len(samples), MOMENT // 4))
    gain = 32767 * min(LOUDNESS / math.sqrt(power / MOMENT), CEILING / max(map(abs, samples)))
    return array.array("h", (round(gain * sample) for sample in samples)).tobytes()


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
