"""The demo's storm sounds: the thunder stands clearly above the rain it
plays over. Each is measured as the player hears it: the loudest half second
of its samples, weighted by the ear's sensitivity at each frequency (the
A curve), times the volume of its sound entry and of its line in the zone's
sound region."""
import os
import tomllib
import unittest

import numpy as np

from content import sounds

CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WINDOW_SECONDS = 0.5
# Thunder at least twice the rain's loudness (6 dB above it).
THUNDER_OVER_RAIN = 2.0


def a_weighted(values, rate):
    """The values filtered by the A curve (0 dB at 1 kHz)."""
    freqs = np.maximum(np.fft.rfftfreq(len(values), 1.0 / rate), 1e-3)
    f2 = freqs ** 2
    curve = (12194.0 ** 2 * f2 ** 2) / ((f2 + 20.6 ** 2) * np.sqrt((f2 + 107.7 ** 2) * (f2 + 737.9 ** 2))
                                       * (f2 + 12194.0 ** 2)) / 0.7943
    return np.fft.irfft(np.fft.rfft(values) * curve, len(values))


def loudest_window(values, rate):
    """The root mean square of the loudest half second."""
    count = min(len(values), int(rate * WINDOW_SECONDS))
    power = np.convolve(values ** 2, np.ones(count) / count, mode="valid")
    return float(np.sqrt(power.max()))


def entry_volume(sound, default):
    """The middle of the sound entry's volume pair ("min-max" or one value)."""
    low, _, high = sound.get("volume", default["volume"]).partition("-")
    return (float(low) + float(high or low)) / 2


class StormSounds(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(CONTENT, "areas", "sounds.toml"), "rb") as description:
            self.desc = tomllib.load(description)
        self.sounds = {sound["name"]: sound for sound in self.desc["sound"]}
        self.lines = {}
        for zone in self.desc["zone"]:
            if zone["number"] == 1:
                for region in zone["region"]:
                    for line in region.get("sounds", []):
                        fields = line.split(",")
                        self.lines[fields[1]] = int(fields[4]) / 127

    def heard(self, name):
        rate = self.desc.get("rate", 22050)
        values = sounds.synthesise(self.sounds[name], rate, np.random.default_rng(1))
        return loudest_window(a_weighted(values, rate), rate) * entry_volume(
            self.sounds[name], self.sounds["s_default"]) * self.lines[name]

    def test_the_thunder_is_clearly_louder_than_the_rain(self):
        self.assertGreater(self.heard("thunder"), THUNDER_OVER_RAIN * self.heard("rain_bed"))


if __name__ == "__main__":
    unittest.main()
