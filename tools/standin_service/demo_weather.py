"""The demo's day and weather: a short day (a game day passes in about two
minutes of real time, from a quarter to eight in the morning, so that the
first minutes light the world steadily), a rain storm that sweeps over the
player in the demo zone around noon, dusk and night, and a snow storm at
sunrise in the cold upland (region 5), where the player goes once the night
is nearly over.

Messages as (code, payload bytes): the time of day (126: rate in thousandths
of game seconds per second, time of day in seconds) and the storm front (146:
front and length in world units, then ramp, speed and peak percent).

DEMO_DAY_RATE, DEMO_DAY_START (game seconds), DEMO_RAIN_AT and DEMO_SNOW_AT
(seconds) set a quicker day for tests that watch it on screen and for the
frame benchmark."""
import os

TIME_CODE = 126
WEATHER_CODE = 146
# Game seconds per real second: one day in about two minutes (nights pass a
# quarter faster).
DAY_RATE = int(os.environ.get("DEMO_DAY_RATE", 720))
DAY_START = int(os.environ.get("DEMO_DAY_START", 7 * 3600 + 2700))
# The client counts a link silent for half a minute as lost, so the weather
# as it stands is sent every few seconds.
WEATHER_EVERY = 5
# When the rain storm comes, seconds after the day starts.
RAIN_AT = float(os.environ.get("DEMO_RAIN_AT", 20))
# When the player goes up to the cold upland, and how long the demo stays.
SNOW_REGION = 5
SNOW_AT = float(os.environ.get("DEMO_SNOW_AT", 92))
SNOW_STAY = 90
SNOW_ENTRY = (60 * 8192 + 8192, 60 * 8192 + 8192)
# A storm band: its front starts this far before the player and moves on
# at this speed, full strength after the ramp.
STORM_LEAD = 600
STORM_LENGTH = 8000
STORM_RAMP = 3000
STORM_SPEED = 200
STORM_PEAK = 100


def time_of_day(rate, seconds):
    return TIME_CODE, (rate * 1000).to_bytes(4, "big") + int(seconds).to_bytes(4, "big")


def storm(front, length, ramp, speed, peak):
    """A storm band [front - length, front] moving at speed towards larger x,
    rising to peak percent over ramp units at both edges; speed 0 clears it."""
    return WEATHER_CODE, (front.to_bytes(4, "big") + length.to_bytes(4, "big") + ramp.to_bytes(2, "big")
                          + speed.to_bytes(2, "big") + peak.to_bytes(2, "big"))


def calm():
    return storm(0, 0, 0, 0, 0)


def day_start():
    return time_of_day(DAY_RATE, DAY_START)


def weather_at(seconds, x, storm_at):
    """The weather over x at that many seconds: calm before storm_at and
    once the storm has passed, else the storm whose front started
    STORM_LEAD before x at storm_at."""
    if seconds < storm_at:
        return calm()
    front = x - STORM_LEAD + int(STORM_SPEED * (seconds - storm_at))
    if front - STORM_LENGTH > x:
        return calm()
    return storm(front, STORM_LENGTH, STORM_RAMP, STORM_SPEED, STORM_PEAK)
