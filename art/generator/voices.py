"""The spoken calls of the card games: the words of voices.ini, in a man's voice and a woman's."""

import array
import configparser
import functools
import re
import subprocess
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from .mp3 import RATE, SAMPLE_BYTES, encode, levelled

WORDS = Path(__file__).resolve().parents[1] / "voices.ini"

SPEAKERS = {0: "m3", 100: "steph"}  # what is added to a call's number, and an espeak-ng variant without echo
SKIN_FOLDERS = ("", "olvast/")
WAV_HEADER_BYTES = 44
PAUSE = re.compile(rb"\0{%d}\0*" % (RATE * SAMPLE_BYTES // 2))  # half a second, longer than any within a phrase


def phrases(language):
    """What a language says, by the number under which the games ask for it."""
    def words(key, otherwise=None):
        return [word.strip() for word in language[key].split(",")] if key in language else otherwise

    belote, passing, all_trumps, double, redouble = words("calls")
    run, fifty, hundred, four, *pairs = words("announcements")
    # No game plays 15, but they load it.
    said = dict(zip(range(1, 23), [belote, passing, *words("strains"), all_trumps, double, redouble, run, fifty,
                                   hundred, four, four, *pairs, *words("schnapsen")], strict=True))

    few = words("few", words("strains"))
    bids = {level: [f"{number} {strain}" for strain in (few if level < 5 else words("many", few))]
            for level, number in zip(range(2, 8), words("levels"), strict=True)}
    bids |= {1: words("one"), 2: words("two", bids[2])}
    return said | {20 + 10 * strain + level: bid
                   for level in bids for strain, bid in zip(range(1, 6), bids[level], strict=True)}


def _speak(voice, texts):
    """The samples of each text. They are spoken in one go, which is far quicker, and cut apart at the pauses."""
    script = "".join(f'{text}. <break time="1s"/>\n' for text in texts)
    speech = subprocess.run(["espeak-ng", "-m", "-b", "1", "-s", "155", "-a", "80", "-v", voice, "--stdin", "--stdout"],
                            input=script.encode(), stdout=subprocess.PIPE, check=True).stdout[WAV_HEADER_BYTES:]
    clips, start = [], 0
    for pause in PAUSE.finditer(speech):
        clips.append(speech[start:pause.start() + pause.start() % SAMPLE_BYTES])
        start = pause.end() - pause.end() % SAMPLE_BYTES
    if len(clips) != len(texts):
        raise RuntimeError(f"{voice} spoke {len(clips)} phrases instead of {len(texts)}")
    return clips


@functools.cache
def _words():
    words = configparser.ConfigParser()
    words.read(WORDS, encoding="utf-8")
    return words


def _language_files(name):
    language = _words()[name]
    said, made = phrases(language), []
    for offset, variant in SPEAKERS.items():
        spoken = _speak(f"{language['voice']}+{variant}", said.values())
        clips = encode([levelled(array.array("h", clip)) for clip in spoken], 40)
        made += [(f"Sound/{language.name}/{folder}{number + offset}.mp3", clip)
                 for number, clip in zip(said, clips, strict=True) for folder in SKIN_FOLDERS]
    return made


def files():
    # Levelling is Python's own work, so the languages are made in processes of their own rather than in threads.
    with ProcessPoolExecutor(max_workers=4) as pool:
        for made in pool.map(_language_files, _words().sections()):
            yield from made
