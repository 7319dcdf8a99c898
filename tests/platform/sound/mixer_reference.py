"""Reference mix of the sound mixer's test scenarios, computed with numpy from
the published behaviour: linear interpolation between neighbouring frames,
the balance pan law, whole passes for loops, per-block volumes, the master
volume, and rounding to 16 bits. Prints "<name> <largest error in LSB>" for
each scenario."""
import json
import sys
import wave

import numpy as np


def read_wav(path):
    with wave.open(path, "rb") as w:
        frames = w.readframes(w.getnframes())
        data = np.frombuffer(frames, dtype="<i2").astype(np.float64) / 32768.0
        return w.getframerate(), w.getnchannels(), data.reshape(-1, w.getnchannels())


def float32(x):
    return float(np.float32(x))


def mix_voice(voice, out_rate, block_frames, blocks):
    _, channels, data = read_wav(voice["wav"])
    n = len(data)
    step = voice["rate"] / out_rate
    passes = voice["loops"]
    pan = voice["pan"]
    out = np.zeros((block_frames * blocks, 2))
    pos = 0.0
    frame = 0
    for block in range(blocks):
        vol = voice["volumes"][block]
        gl = vol * min(1.0, 2.0 * (1.0 - pan))
        gr = vol * min(1.0, 2.0 * pan)
        for _ in range(block_frames):
            at = int(pos)
            frac = float32(pos - at)
            nxt = at + 1 if at + 1 < n else (0 if passes != 1 else None)
            a = data[at]
            b = data[nxt] if nxt is not None else np.zeros(channels)
            s = a + (b - a) * frac
            left, right = (s[0], s[0]) if channels == 1 else (s[0], s[1])
            out[frame, 0] += left * gl
            out[frame, 1] += right * gr
            frame += 1
            pos += step
            if pos >= n:
                if passes == 1:
                    return out
                if passes > 1:
                    passes -= 1
                pos = pos % n
    return out


def main():
    mixes = json.load(open(sys.argv[1]))
    rate, block, blocks = mixes["rate"], mixes["block"], mixes["blocks"]
    for scenario in mixes["scenarios"]:
        mixed = np.zeros((block * blocks, 2))
        for voice in scenario["voices"]:
            mixed += mix_voice(voice, rate, block, blocks)
        master = np.repeat(np.array(scenario["master"]), block)[:, None]
        expected = np.rint(np.clip(mixed * master, -1.0, 1.0) * 32767.0)
        _, _, got = read_wav(scenario["output"])
        got = np.rint(got * 32768.0)
        if got.shape != expected.shape:
            print(scenario["name"], "shape", got.shape, expected.shape)
            continue
        print(scenario["name"], int(np.max(np.abs(got - expected))))


main()
