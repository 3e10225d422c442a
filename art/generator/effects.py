"""The sound effects, built from decaying tones and bursts of noise."""

import math
import random

from .mp3 import RATE, encode, levelled


def _envelope(decay, attack):
    """Rises within `attack` seconds, then falls to a third every `decay` seconds until it is inaudible."""
    return [min(1, i / (attack * RATE)) * math.exp(-i / (decay * RATE)) for i in range(int(6 * decay * RATE))]


def _tone(hertz, decay, attack=0.001):
    return [level * math.sin(math.tau * hertz * i / RATE) for i, level in enumerate(_envelope(decay, attack))]


def _noise(hertz, decay, attack=0.001):
    """A hiss, dulled above `hertz`."""
    chance, follow = random.Random(hertz), 1 - math.exp(-math.tau * hertz / RATE)
    samples, value = [], 0
    for level in _envelope(decay, attack):
        value += follow * (chance.uniform(-1, 1) - value)
        samples.append(level * value)
    return samples


def _mix(*parts):
    """Adds up parts of (start in seconds, gain, samples)."""
    mixed = [0.0] * max(int(start * RATE) + len(samples) for start, _, samples in parts)
    for start, gain, samples in parts:
        for i, sample in enumerate(samples, int(start * RATE)):
            mixed[i] += gain * sample
    return mixed


def _bell(hertz, decay):
    partials = (1, 1), (2, 0.28), (3, 0.08), (4.2, 0.04)
    return _mix(*((0, gain, _tone(hertz * ratio, decay / ratio, 0.004)) for ratio, gain in partials))


def _knock(hertz):
    """Something small and hard on wood."""
    return _mix((0, 1, _tone(hertz, 0.011)), (0, 0.5, _tone(hertz * 2.3, 0.006)), (0, 0.6, _tone(hertz * 0.31, 0.02)),
                (0, 0.8, _noise(4000, 0.004)))


def _effects():
    bounces = [(0, 1, 1500), (0.1, 0.8, 1750), (0.18, 0.7, 1400), (0.245, 0.5, 1850), (0.295, 0.4, 1600),
               (0.335, 0.28, 1900), (0.365, 0.16, 1700)]
    return {
        "0": _mix((0, 0.5, _noise(3500, 0.025, 0.03)), (0.04, 1, _noise(1500, 0.014)), (0.04, 0.3, _tone(170, 0.018))),
        "connect": _mix((0, 0.8, _bell(784, 0.1)), (0.11, 1, _bell(1047, 0.14))),
        "no_time": _mix(*((0.17 * i, 1, _bell(hertz, 0.05)) for i, hertz in enumerate((880, 880, 698)))),
        "showok": _mix(*((0.075 * i, 1, _bell(hertz, 0.11)) for i, hertz in enumerate((659, 784, 1047, 1319)))),
        "moveok": _mix((0, 1, _knock(1050)), (0.028, 0.25, _knock(1200))),
        "dice": _mix(*((start, gain, _knock(hertz)) for start, gain, hertz in bounces)),
    }


def files():
    effects = _effects()
    clips = encode([levelled(samples) for samples in effects.values()], 96, "pad", "0", "0.06")
    return ((f"Sound/{name}.mp3", clip) for name, clip in zip(effects, clips, strict=True))
