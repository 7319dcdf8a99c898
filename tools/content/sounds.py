"""Makes the demo installation's sound set from an area description (see
areas/sounds.toml): WAV files synthesised with numpy, the five sound-set
files of one prefix row, the seven sound tables, the music (MP3 when the
Debian "lame" encoder is installed, WAV otherwise) and each zone's
sounds.dat. Every file is written through ctx.write; ctx.random("noise")
drives the noise."""
import io
import os
import shutil
import subprocess
import tempfile
import wave

import numpy as np

SOUND_FOLDER = "Sounds"
TABLES = ["creatures", "weapons", "spells", "events", "interface", "doors", "music"]


def _write(ctx, path, text):
    ctx.write(path, text.replace("\n", "\r\n"))


def _wav_bytes(rate, values):
    pcm = np.clip(np.round(values * 32767.0), -32768, 32767).astype("<i2")
    data = io.BytesIO()
    with wave.open(data, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())
    return data.getvalue()


def _envelope(count, rate):
    """A 10 ms attack and a release over the last fifth."""
    env = np.ones(count)
    attack = min(count, int(rate * 0.01))
    release = max(1, count // 5)
    env[:attack] = np.linspace(0.0, 1.0, attack, endpoint=False)
    env[count - release:] *= np.linspace(1.0, 0.0, release)
    return env


def _low_pass(noise, alpha, state=0.0):
    """A one-pole low-pass; the filtered values and the last state."""
    signal = np.empty(len(noise))
    for i, value in enumerate(noise):
        state += alpha * (value - state)
        signal[i] = state
    return signal, state


def _filtered_noise(sound, count, rate, random):
    """Noise through a low-pass at the cut-off frequency (and a high-pass at
    "highpass" when given). A looping sound filters its noise twice round,
    so that its end runs on into its start without a step."""
    noise = random.uniform(-1.0, 1.0, count)
    alpha = 1.0 - np.exp(-2 * np.pi * sound.get("cutoff", 1000.0) / rate)
    state = 0.0
    if sound.get("loop"):
        _, state = _low_pass(noise, alpha)
    signal, _ = _low_pass(noise, alpha, state)
    if "highpass" in sound:
        beta = 1.0 - np.exp(-2 * np.pi * sound["highpass"] / rate)
        low_state = 0.0
        if sound.get("loop"):
            _, low_state = _low_pass(signal, beta)
        low, _ = _low_pass(signal, beta, low_state)
        signal = signal - low
    return signal / max(1e-9, np.max(np.abs(signal)))


def synthesise(sound, rate, random):
    """One sound of the description as values within -0.6..0.6. A sound with
    "loop" set has no envelope, so that it repeats without a gap; "drive"
    saturates the signal (a soft clip of that strength), which makes it
    louder at the same peak; "decay" (seconds) lets a sound die away
    exponentially."""
    count = max(1, int(rate * sound.get("seconds", 0.2)))
    t = np.arange(count) / rate
    kind = sound.get("kind", "tone")
    if kind == "tone":
        signal = np.sin(2 * np.pi * sound["frequency"] * t)
    elif kind == "chirp":
        f0, f1 = sound["frequency"], sound["frequency_end"]
        phase = 2 * np.pi * (f0 * t + (f1 - f0) * t * t / (2 * t[-1] if t[-1] > 0 else 1))
        signal = np.sin(phase)
    elif kind == "noise":
        signal = _filtered_noise(sound, count, rate, random)
    elif kind == "pulses":
        # A tone switched on and off "pulse_rate" times a second, each pulse
        # a smooth hump (an insect's chirping).
        carrier = np.sin(2 * np.pi * sound["frequency"] * t)
        hump = np.clip(np.sin(2 * np.pi * sound["pulse_rate"] * t), 0.0, 1.0) ** 2
        signal = carrier * hump
    else:
        raise ValueError("unknown sound kind %r" % kind)
    if "drive" in sound:
        signal = np.tanh(sound["drive"] * signal) / np.tanh(sound["drive"])
    if "decay" in sound:
        signal = signal * np.exp(-t / sound["decay"])
    shape = np.ones(count) if sound.get("loop") else _envelope(count, rate)
    return 0.6 * signal * shape


def _music(track, rate):
    """The notes one after another, each shaped like a plucked string so that
    no step between two notes clicks."""
    count = int(rate * track["seconds"])
    t = np.arange(count) / rate
    notes = track["notes"]
    beat = count // len(notes)
    signal = np.zeros(count)
    for index, frequency in enumerate(notes):
        part = slice(index * beat, count if index == len(notes) - 1 else (index + 1) * beat)
        tone = np.sin(2 * np.pi * frequency * t[part]) + 0.3 * np.sin(4 * np.pi * frequency * t[part])
        signal[part] = tone * _envelope(len(tone), rate)
    return 0.25 * signal * _envelope(count, rate)


def _write_music(ctx, track, rate):
    """The track as MP3 through lame when it is there, else as WAV; the
    file name written to the mp3s file is returned."""
    wav = _wav_bytes(rate, _music(track, rate))
    lame = shutil.which("lame")
    if lame is None:
        ctx.write(SOUND_FOLDER + "/" + track["name"] + ".wav", wav)
        return track["name"] + ".wav"
    with tempfile.TemporaryDirectory() as scratch:
        source, target = os.path.join(scratch, "music.wav"), os.path.join(scratch, "music.mp3")
        with open(source, "wb") as out:
            out.write(wav)
        subprocess.run([lame, "--quiet", "-b", "64", source, target], check=True)
        with open(target, "rb") as made:
            ctx.write(SOUND_FOLDER + "/" + track["name"] + ".mp3", made.read())
    return track["name"] + ".mp3"


def _sound_line(sound, default):
    fields = ["", str(sound.get("id", 0)), sound["name"], "" if default else sound["name"] + ".wav",
              sound.get("pitch", ""), sound.get("volume", ""), sound.get("pan", ""), sound.get("delay", ""),
              str(sound.get("near", "")), str(sound.get("far", "")), "", "0", sound.get("polygroup", ""), "0", "0"]
    return ",".join(fields)


def _region_lines(number, region):
    lines = ["[soundregion%02d]" % number]
    for key, value in region.items():
        if key not in ("sounds", "shapes", "xshapes"):
            lines.append("%s=%s" % (key, value))
    for key, prefix in (("sounds", "sound"), ("shapes", "shape"), ("xshapes", "xshape")):
        for index, value in enumerate(region.get(key, [])):
            lines.append("%s%02d=%s" % (prefix, index, value))
    return lines


def build(desc, ctx):
    random = ctx.random("noise")
    rate = desc.get("rate", 22050)
    prefix = desc.get("prefix", "Tessin_")
    folder = SOUND_FOLDER + "/"

    sounds = ["; marker, server id, name, file, pitch, volume, pan, delay, near, far, -, -, polygroup, -, -",
              "! ,Default parameters"]
    for sound in desc.get("sound", []):
        if sound["name"] == "s_default":
            sounds.append("#" + _sound_line(sound, True))
    sounds.append("! ,Sounds")
    for sound in desc.get("sound", []):
        if sound["name"] != "s_default":
            ctx.write(folder + sound["name"] + ".wav", _wav_bytes(rate, synthesise(sound, rate, random)))
            sounds.append(_sound_line(sound, False))
    _write(ctx, folder + prefix + "sounds.csv", "\n".join(sounds) + "\n")

    mp3s = ["; marker, server id, name, file"]
    for track in desc.get("music", []):
        mp3s.append(",%d,%s,%s" % (track["id"], track["name"], _write_music(ctx, track, rate)))
    _write(ctx, folder + prefix + "mp3s.csv", "\n".join(mp3s) + "\n")

    groups = ["; marker, name, -, kept, members"]
    groups += [",%s,,0,%s" % (g["name"], ",".join(g["members"])) for g in desc.get("group", [])]
    _write(ctx, folder + prefix + "groups.csv", "\n".join(groups) + "\n")
    queues = ["; marker, name, -, interval ms (-1 waits for each end), kept, members"]
    queues += [",%s,,%d,0,%s" % (q["name"], q["interval"], ",".join(q["members"])) for q in desc.get("queue", [])]
    _write(ctx, folder + prefix + "queues.csv", "\n".join(queues) + "\n")
    loops = ["; marker, name, start, loop, end, seconds or count (3x), flag, kept"]
    loops += [",%s,%s,%s,%s,%s,0,0" % (l["name"], l["start"], l["loop"], l["end"], l["duration"])
              for l in desc.get("loop", [])]
    _write(ctx, folder + prefix + "loops.csv", "\n".join(loops) + "\n")

    for table in TABLES:
        rows = ["; row, name, sounds by column"]
        for row in desc.get("tables", {}).get(table, []):
            number, name, columns = row[0], row[1], row[2:]
            cells = [str(number)] + ([] if table == "music" else [name]) + (columns if table != "music" else [name])
            rows.append(",".join(cells))
        _write(ctx, folder + prefix + table + ".csv", "\n".join(rows) + "\n")

    for zone in desc.get("zone", []):
        lines = ["; sound regions of zone %d" % zone["number"]]
        if "reverb" in zone:
            lines.append("[reverb]")
            lines += ["%s=%s" % item for item in zone["reverb"].items()]
        for number, region in enumerate(zone.get("region", [])):
            lines += _region_lines(number, region)
        for zone_folder in zone.get("folders", ["zones"]):
            _write(ctx, "%s/zone%03d/sounds.dat" % (zone_folder, zone["number"]), "\n".join(lines) + "\n")
