"""The demo's day and weather: a short day (a game day passes in about two
minutes of real time, dawn first), a rain storm that sweeps over the player
in the demo zone, and a snow storm in the cold upland (region 5), where the
player goes once the day has passed.

Messages as (code, payload bytes): the time of day (126: rate in thousandths
of game seconds per second, time of day in seconds) and the storm front (146:
front and length in world units, then ramp, speed and peak percent)."""

TIME_CODE = 126
WEATHER_CODE = 146
# Game seconds per real second: one day in 120 seconds (nights pass a
# quarter faster).
DAY_RATE = 720
DAWN = 4 * 3600 + 1800
# When the rain storm is sent, seconds after the day starts.
RAIN_AT = 20
# When the player goes up to the cold upland, and the storm there.
SNOW_REGION = 5
SNOW_AT = 105
SNOW_ENTRY = (60 * 8192 + 8192, 60 * 8192 + 8192)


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
    return time_of_day(DAY_RATE, DAWN)


def storm_over(x):
    """A storm whose front arrives at x a few seconds after it is sent,
    stands at full strength for about half a minute and moves on."""
    return storm(x - 600, 14000, 3000, 200, 100)
