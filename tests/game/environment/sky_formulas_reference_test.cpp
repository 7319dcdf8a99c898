// The sky's formulas against independent numpy references written from the
// sky's tables: the phase windows and the day/night blends over a whole day,
// storm strength, precipitation and its split into rain and snow, celestial
// positions and layer colours, the fog colour, and the star field of a seed
// drawn with a Python copy of the C runtime generator.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/environment/sky/celestial_path.h"
#include "game/environment/sky/sky_fog.h"
#include "game/environment/sky/sky_phases.h"
#include "game/environment/sky/star_layout.h"
#include "game/environment/sky/storm_front.h"
#include "platform/runtime/crt_rand.h"
#include "tests/support/python_runner.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// The sun's angle at midnight, about 3 pi / 2. Twelve hours add 3.14159, and 7.853975 less one
// turn of 6.28318 is 1.570795, so noon is a quarter turn, the top of the path.
constexpr float kSunMidnight = 4.712385f;

// The day in steps that never land on a phase boundary.
std::vector<float> TimesOfDay() {
    // The steps are in seconds. 211 does not divide the 5400 seconds that one eighth of pi takes,
    // so the samples fall at ever different places within the phase windows.
    std::vector<float> times;
    for (int t = 7; t < 86400; t += 211) times.push_back(static_cast<float>(t));
    return times;
}

// Each script opens the rows through sys.argv[1] and prints one line per row, so line i of the
// result belongs to rows[i]. The callers compare the two sizes first, because a script that did
// not run would leave nothing to index.
Rows Reference(const std::string& body, const Rows& rows) {
    return RunPythonReference("import sys\nimport numpy as np\n" + body, rows);
}

// The angle grows by 0.2617992 radians an hour, and one subtraction is enough to wrap it, since a
// day adds at most one turn to a start below one turn. In lerp the weight t belongs to the first
// argument: lerp(x, y, 1) is x. Each window below therefore passes the share that is still left of
// the earlier value.
const char* const kAnglePython = R"(
def angle_at(t, midnight):
    a = 0.2617992 * t * 0.00027777778 + midnight
    return a - 6.28318 if a > 6.28318 else a

def clamp(t):
    return min(max(t, 0.0), 1.0)

def lerp(x, y, t):
    t = clamp(t)
    return t * np.asarray(x) + (1 - t) * np.asarray(y)
)";

TEST(SkyFormulasReference, PhaseWindowsAndDayNightBlendsOverADay) {
    SkyLightSet lights;
    // Powers of ten show which phases were mixed: halfway from night to dawn is 500.5, and no
    // other neighbouring pair gives that. The order must match the enum, with dawn at index 0 and
    // night at 3.
    const float phaseValues[kSkyPhaseCount] = {1.0f, 10.0f, 100.0f, 1000.0f};
    for (int p = 0; p < kSkyPhaseCount; ++p) lights.phases[static_cast<std::size_t>(p)].ambientAmount = phaseValues[p];
    Rows rows;
    for (float t : TimesOfDay()) rows.push_back({t});
    // Each change of phase lasts pi / 8, or 1.5 hours. The second value, the share of the night,
    // is different on its two sides: it rises evenly over pi / 4 after 5 pi / 8 doubled, that is
    // up to 5 pi / 4, but falls by one per radian after 3 pi / 2. There it starts at pi / 2, is
    // clamped to 1, and so only drops once the angle is about 0.57 past midnight, reaching 0 at 2
    // pi.
    const Rows ref = Reference(std::string(kAnglePython) + R"(
dawn, day, dusk, night = 1.0, 10.0, 100.0, 1000.0
for line in open(sys.argv[1]):
    a = angle_at(float(line), 4.712385)
    if a > 15 * np.pi / 8: v = lerp(night, dawn, (2 * np.pi - a) * 8 / np.pi)
    elif a <= np.pi / 8: v = lerp(dawn, day, (np.pi / 8 - a) * 8 / np.pi)
    elif a <= 7 * np.pi / 8: v = day
    elif a <= np.pi: v = lerp(day, dusk, (np.pi - a) * 8 / np.pi)
    elif a <= 9 * np.pi / 8: v = lerp(dusk, night, (9 * np.pi / 8 - a) * 8 / np.pi)
    else: v = night
    if a <= np.pi: tint = 0.0
    elif a <= 5 * np.pi / 4: tint = 1 - clamp((5 * np.pi / 4 - a) / (np.pi / 4))
    elif a <= 3 * np.pi / 2: tint = 1.0
    else: tint = clamp(np.pi / 2 - (a - 3 * np.pi / 2))
    print(v, tint)
)",
                               rows);
    ASSERT_EQ(ref.size(), rows.size()) << "numpy is needed at " GAME_TEST_PYTHON;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float angle = CelestialAngleAt(static_cast<float>(rows[i][0]), kSunMidnight);
        // TimeBlend writes its result to current and leaves the phases as they are, so one set of
        // lights serves the whole loop.
        lights.TimeBlend(angle);
        SCOPED_TRACE(rows[i][0]);
        // The tolerance scales with the expected value, because the values run from 1 to 1000 and
        // a fixed one would be too loose at dawn or too tight at night.
        EXPECT_NEAR(lights.current.ambientAmount, ref[i][0], 2e-3 * ref[i][0]);
        // The share of the night value in the water tint and ambient boost.
        EXPECT_NEAR(DayNightBlend(angle, 0.0f, 1.0f), ref[i][1], 1e-4);
    }
}

TEST(SkyFormulasReference, HoursOfThePhasesForTheSun) {
    struct Case {
        float hour;
        SkyPhase first;
        SkyPhase second;
        float t;
    };
    // Blending windows last 1.5 hours, and the half-hour cases sit in their middle. At 6.75 hours
    // the angle is 1.767145 + 4.712385 - 6.28318 = 0.19635, which is pi / 16, half of the
    // dawn-to-day window.
    const Case cases[] = {
        {12.0f, kDayPhase, kDayPhase, 1.0f},  {6.75f, kDawnPhase, kDayPhase, 0.5f},
        {5.25f, kNightPhase, kDawnPhase, 0.5f}, {17.25f, kDayPhase, kDuskPhase, 0.5f},
        {18.75f, kDuskPhase, kNightPhase, 0.5f}, {23.0f, kNightPhase, kNightPhase, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        const PhaseBlend blend = PhaseBlendAt(CelestialAngleAt(c.hour * 3600.0f, kSunMidnight));
        EXPECT_FALSE(blend.unchanged);
        EXPECT_EQ(blend.first, c.first);
        EXPECT_EQ(blend.second, c.second);
        // With the same phase on both sides the weight has no effect on the mix, so it is not
        // compared.
        if (c.first != c.second) {
            EXPECT_NEAR(blend.t, c.t, 1e-4);
        }
    }
    // An angle of exactly 0 reports unchanged instead of a pair of phases. The samples of
    // TimesOfDay do not hit it, so it has its own check here.
    EXPECT_TRUE(PhaseBlendAt(0.0f).unchanged);
}

TEST(SkyFormulasReference, StormStrengthPrecipitationAndTheirSplit) {
    Rows rows;
    // A ramp of 0 means no storm at all, not one with sharp edges. With 2500 the two ramps overlap
    // in a storm 4000 long: the middle is 2000 from both ends, so the ramp reaches 2000 / 2500 =
    // 0.8 and the strength peaks at 0.64 instead of 0.8.
    for (float ramp : {0.0f, 1000.0f, 2500.0f}) {
        for (float x = 4500.0f; x <= 11500.0f; x += 137.0f) rows.push_back({10000, 4000, ramp, 80, x});
    }
    // The distance to the nearer edge decides the ramp r. Rain or snow begins only once r passes a
    // quarter, and the remaining three quarters are stretched to the full range, so the outer edge
    // of a storm has strength but no precipitation.
    const Rows ref = Reference(R"(
for line in open(sys.argv[1]):
    front, length, ramp, peak, x = map(float, line.split())
    back = front - length
    if ramp == 0 or x < back or x > front:
        print(0, 0)
        continue
    d = min(front - x, x - back)
    r = min(d / ramp, 1.0)
    print(r * peak / 100, max(r - 0.25, 0) / 0.75 * peak / 100)
)",
                               rows);
    ASSERT_EQ(ref.size(), rows.size()) << "numpy is needed at " GAME_TEST_PYTHON;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        StormFront storm;
        storm.active = 1;
        // The third argument is the speed; 0 keeps the front where it is. The column order of a
        // row is front, length, ramp, peak and position.
        storm.Set(10000.0f, 4000.0f, 0.0f, static_cast<float>(rows[i][2]), 80.0f);
        const float x = static_cast<float>(rows[i][4]);
        SCOPED_TRACE(x);
        EXPECT_NEAR(storm.StrengthAt(x), ref[i][0], 1e-5);
        EXPECT_NEAR(storm.PrecipitationAt(x), ref[i][1], 1e-5);
    }

    // Every whole temperature from 0 to 80 is tried, so both sides of each limit at 30, 41, 61 and
    // 70 are covered.
    Rows amounts;
    for (int u = 0; u <= 80; ++u) amounts.push_back({0.8, static_cast<double>(u)});
    // Between 30 and 40 rain replaces snow and the two always add up to p. From 61 the rain thins
    // out by a tenth per degree until nothing falls at 70: at 65 half of p is left.
    const Rows split = Reference(R"(
for line in open(sys.argv[1]):
    p, u = map(float, line.split())
    if u >= 70: print(0, 0)
    elif u >= 61: print(p * (70 - u) / 10, 0)
    elif u >= 41: print(p, 0)
    elif u >= 30: print(p * (u - 30) / 10, p * (1 - (u - 30) / 10))
    else: print(0, p)
)",
                                 amounts);
    ASSERT_EQ(split.size(), amounts.size());
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const PrecipitationAmounts a = PrecipitationByTemperature(0.8f, static_cast<int>(amounts[i][1]));
        SCOPED_TRACE(amounts[i][1]);
        EXPECT_NEAR(a.rain, split[i][0], 1e-5);
        EXPECT_NEAR(a.snow, split[i][1], 1e-5);
    }
}

TEST(SkyFormulasReference, StormCasesOfTheSky) {
    StormFront storm;
    storm.active = 1;
    storm.Set(10000.0f, 4000.0f, 50.0f, 1000.0f, 80.0f);
    // The position is 500 behind the front, so r = 500 / 1000 = 0.5 and the strength is 0.5 x 0.8
    // = 0.4. Precipitation there is (0.5 - 0.25) / 0.75 x 0.8 = 0.2667.
    EXPECT_NEAR(storm.StrengthAt(9500.0f), 0.4f, 1e-6);
    EXPECT_NEAR(storm.PrecipitationAt(9500.0f), 0.26666f, 1e-4);
    EXPECT_NEAR(storm.StrengthAt(8000.0f), 0.8f, 1e-6);
    // The back edge is at 10000 - 4000 = 6000, so 5000 is behind the storm and 11000 below is
    // ahead of it.
    EXPECT_EQ(storm.StrengthAt(5000.0f), 0.0f);
    EXPECT_EQ(storm.StrengthAt(11000.0f), 0.0f);
    // The front moves with the clock, from the second advance on.
    storm.Advance(3.0f);
    // Advance takes the clock's time, not a step. The first call has no earlier time to measure
    // from and leaves the front alone; the next one moves it by (5 - 3) x 50 = 100.
    EXPECT_EQ(storm.front, 10000.0f);
    storm.Advance(5.0f);
    EXPECT_EQ(storm.front, 10100.0f);
    storm.active = 0;
    EXPECT_EQ(storm.StrengthAt(9000.0f), 0.0f);
    const PrecipitationAmounts sleet = PrecipitationByTemperature(1.0f, 35);
    EXPECT_NEAR(sleet.rain, 0.5f, 1e-6);
    EXPECT_NEAR(sleet.snow, 0.5f, 1e-6);
    EXPECT_NEAR(PrecipitationByTemperature(1.0f, 65).rain, 0.5f, 1e-6);
}

TEST(SkyFormulasReference, CelestialPositionsAndTheShadowLight) {
    Rows rows;
    // The columns are the time, the angle at midnight, the ecliptic angle of 20 degrees, the
    // azimuth of 45 degrees and the distance.
    for (float t : TimesOfDay()) rows.push_back({t, 1.570795, 0.3490656, 0.7853975, 800.0});
    // The position is a circle tilted by e and then turned by z about the vertical axis. The
    // shadow light uses half the body's angle from the zenith instead, so s stays between pi / 4
    // and 3 pi / 4 and shadows do not grow endlessly long: at pi / 6 it is pi / 3. Below the
    // horizon s waits at 3 pi / 4 and changes to pi / 4 at the lowest point. The azimuth has no
    // part in it.
    const Rows ref = Reference(std::string(kAnglePython) + R"(
for line in open(sys.argv[1]):
    t, midnight, e, z, r = map(float, line.split())
    a = angle_at(t, midnight)
    c, d = r * np.cos(a), r * np.sin(e)
    if np.pi / 2 <= a < np.pi: s = (a - np.pi / 2) / 2 + np.pi / 2
    elif 0 <= a < np.pi / 2: s = np.pi / 2 - (np.pi / 2 - a) / 2
    elif a > 3 * np.pi / 2: s = np.pi / 4
    else: s = 3 * np.pi / 4
    print(np.cos(z) * c - np.sin(z) * d, np.cos(z) * d + np.sin(z) * c, r * np.sin(a) * np.cos(e),
          r * np.cos(s), r * np.sin(e), r * np.sin(s))
)",
                               rows);
    ASSERT_EQ(ref.size(), rows.size()) << "numpy is needed at " GAME_TEST_PYTHON;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float angle = CelestialAngleAt(static_cast<float>(rows[i][0]), 1.570795f);
        const NiVec3 p = CelestialPosition(angle, 0.3490656f, 0.7853975f, 800.0f);
        const NiVec3 light = ShadowLightPosition(angle, 0.3490656f, 800.0f);
        SCOPED_TRACE(rows[i][0]);
        // At a distance of 800 a small rounding error of the single-precision angle already shows
        // in the coordinates, hence a wider tolerance than for the blends.
        EXPECT_NEAR(p.x, ref[i][0], 0.05);
        EXPECT_NEAR(p.y, ref[i][1], 0.05);
        EXPECT_NEAR(p.z, ref[i][2], 0.05);
        EXPECT_NEAR(light.x, ref[i][3], 0.05);
        EXPECT_NEAR(light.y, ref[i][4], 0.05);
        EXPECT_NEAR(light.z, ref[i][5], 0.05);
    }
}

TEST(SkyFormulasReference, LayerColourSchedules) {
    // In order these are the normal colour, its storm version, the apex colour and the storm
    // version of that; the script calls them C, S, P and Q.
    const LayerColours colours{{0.8f, 0.6f, 0.2f, 1.0f}, {0.3f, 0.3f, 0.3f, 0.5f}, {1.0f, 1.0f, 0.9f, 0.7f},
                               {0.5f, 0.5f, 0.5f, 0.25f}};
    Rows rows;
    for (int layer = 0; layer < kCelestialLayerCount; ++layer) {
        for (int day = 0; day < 2; ++day) {
            for (float s : {0.0f, 0.5f}) {
                for (float a = 0.013f; a < 6.28f; a += 0.0517f) rows.push_back({double(layer), double(day), a, s});
            }
        }
    }
    // T is the normal colour with alpha 0, so a layer fades out without changing its hue, and in a
    // storm S fades to the same T. The day object's disc moves towards P until pi / 2: at pi / 4
    // it is two thirds C and one third P, a red of 0.8667. Other objects ignore the storm in their
    // disc and glow, and the back layer ignores it for all. The back layer gives None between pi /
    // 4 and 3 pi / 4, printed as four times -1.
    const Rows ref = Reference(std::string(kAnglePython) + R"(
C = np.array([0.8, 0.6, 0.2, 1.0]); S = np.array([0.3, 0.3, 0.3, 0.5])
P = np.array([1.0, 1.0, 0.9, 0.7]); Q = np.array([0.5, 0.5, 0.5, 0.25])
T = np.array([0.8, 0.6, 0.2, 0.0])
pi = np.pi
def shape_day(a):
    if a <= pi / 8: return C, S
    if a <= pi / 2: u = (pi / 2 - a) * 8 / (3 * pi); return lerp(C, P, u), lerp(S, Q, u)
    if a <= 7 * pi / 8: u = (7 * pi / 8 - a) * 8 / (3 * pi); return lerp(P, C, u), lerp(Q, S, u)
    if a <= pi: return C, S
    if a <= 9 * pi / 8: u = (9 * pi / 8 - a) * 8 / pi; return lerp(C, T, u), lerp(S, T, u)
    if a <= 15 * pi / 8: return T, T
    u = (2 * pi - a) * 8 / pi; return lerp(T, C, u), lerp(T, S, u)
def shape_other(a):
    if a <= pi: v = C
    elif a <= 9 * pi / 8: v = lerp(C, T, (9 * pi / 8 - a) * 8 / pi)
    elif a <= 15 * pi / 8: v = T
    else: v = lerp(T, C, (2 * pi - a) * 8 / pi)
    return v, v
def flare(a):
    if pi / 16 < a <= pi / 8: u = (pi / 8 - a) * 16 / pi; return lerp(T, C, u), lerp(T, S, u)
    if pi / 8 < a <= 7 * pi / 8: return C, S
    if 7 * pi / 8 < a <= 15 * pi / 16: u = (15 * pi / 16 - a) * 16 / pi; return lerp(C, T, u), lerp(S, T, u)
    return T, T
def glow(a):
    if a <= pi / 8: u = (pi / 8 - a) * 8 / pi; return lerp(C, P, u), lerp(S, Q, u)
    if a <= 7 * pi / 8: return P, Q
    if a <= pi: u = (pi - a) * 8 / pi; return lerp(P, C, u), lerp(Q, S, u)
    if a <= 9 * pi / 8: u = (9 * pi / 8 - a) * 8 / pi; return lerp(C, T, u), lerp(S, T, u)
    if a <= 15 * pi / 8: return T, T
    u = (2 * pi - a) * 8 / pi; return lerp(T, C, u), lerp(T, S, u)
def back(a):
    if a <= pi / 8: return T
    if a <= pi / 4: return lerp(T, C, (pi / 4 - a) * 8 / pi)
    if a <= 3 * pi / 4: return None
    if a <= 7 * pi / 8: return lerp(C, T, (7 * pi / 8 - a) * 8 / pi)
    return T
for line in open(sys.argv[1]):
    layer, day, a, s = map(float, line.split())
    if layer == 3:
        v = back(a)
        print(*(v if v is not None else [-1, -1, -1, -1]))
        continue
    if layer == 0: clear, stormy = shape_day(a) if day else shape_other(a)
    elif layer == 1: clear, stormy = flare(a)
    else:
        clear, stormy = glow(a)
        if not day: stormy = clear
    print(*(s * stormy + (1 - s) * clear if s > 0 else clear))
)",
                               rows);
    ASSERT_EQ(ref.size(), rows.size()) << "numpy is needed at " GAME_TEST_PYTHON;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto layer = static_cast<CelestialLayer>(rows[i][0]);
        const std::optional<NiRGBA> c = CelestialLayerColour(layer, rows[i][1] != 0.0, static_cast<float>(rows[i][2]),
                                                             colours, static_cast<float>(rows[i][3]));
        SCOPED_TRACE(testing::Message() << "layer " << rows[i][0] << " day " << rows[i][1] << " angle " << rows[i][2]
                                        << " storm " << rows[i][3]);
        ASSERT_EQ(ref[i].size(), 4u);
        // No real channel is below 0, so a negative first column can only be the script's sign for
        // no colour.
        if (ref[i][0] < 0.0) {
            EXPECT_FALSE(c.has_value());
            continue;
        }
        // The optional must hold a value before the lines below read through it.
        ASSERT_TRUE(c.has_value());
        EXPECT_NEAR(c->r, ref[i][0], 2e-3);
        EXPECT_NEAR(c->g, ref[i][1], 2e-3);
        EXPECT_NEAR(c->b, ref[i][2], 2e-3);
        EXPECT_NEAR(c->a, ref[i][3], 2e-3);
    }
}

TEST(SkyFormulasReference, FogColourOverTheDayWithStormsAndUnderWater) {
    const NiColor skyFog{0.4f, 0.6f, 0.8f};
    Rows rows;
    for (int w = 0; w < 2; ++w) {
        // Strength 0 together with storm 0 and with a storm above 0 reaches both branches where
        // the zone has no fog of its own; dividing by the sum of the weights is only defined when
        // one of them is above 0.
        for (int strength : {0, 128, 255}) {
            for (int storm : {0, 50, 100}) {
                for (float t = 100.0f; t < 86400.0f; t += 1237.0f)
                    rows.push_back({200, 120, 60, double(strength), t, double(storm), double(w)});
            }
        }
    }
    // The zone colour is dimmed to 0.2 at night and ramps over one hour at each end: at 5:30 the
    // factor is 0.2 + 0.5 x 0.8 = 0.6. A storm then mixes in the sky's fog by weight and the
    // larger strength wins. Water replaces all of this with half the sky's fog, its green raised
    // by 1.2, at full strength: (0.2, 0.36, 0.4) here.
    const Rows ref = Reference(R"(
h = np.array([0.4, 0.6, 0.8])
for line in open(sys.argv[1]):
    r, g, b, a, t, e, w = map(float, line.split())
    c = np.array([r, g, b]) / 255
    hours = t / 3600
    if hours < 6: c = c * (0.2 + (hours - 5) * 0.8 if hours >= 5 else 0.2)
    elif hours > 18: c = c * (0.2 + (19 - hours) * 0.8 if hours <= 19 else 0.2)
    if w:
        c = h / 2 * np.array([1, 1.2, 1]); f = 1.0
    else:
        f = a / 255
        if e:
            o = e / 100
            if f == 0: c, f = h, o
            else: c, f = (c * f + h * o) / (o + f), max(f, o)
    print(*(c * f + h * (1 - f)), f)
)",
                               rows);
    ASSERT_EQ(ref.size(), rows.size()) << "numpy is needed at " GAME_TEST_PYTHON;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SkyFogInput in{200, 120, 60, static_cast<int>(rows[i][3]), static_cast<float>(rows[i][4]),
                             static_cast<int>(rows[i][5]), rows[i][6] != 0.0};
        // The second argument says that there is an outdoor sky; just then do the hour, the storm
        // and the sky's fog colour count.
        const SkyFogResult out = ComputeSkyFog(in, true, skyFog);
        SCOPED_TRACE(i);
        EXPECT_NEAR(out.colour.r, ref[i][0], 1e-4);
        EXPECT_NEAR(out.colour.g, ref[i][1], 1e-4);
        EXPECT_NEAR(out.colour.b, ref[i][2], 1e-4);
        EXPECT_NEAR(out.strength, ref[i][3], 1e-4);
    }
    // Without an outdoor sky the zone's own colour, whatever the hour, and
    // the water's colour under water.
    const SkyFogResult dungeon = ComputeSkyFog({255, 51, 0, 128, 2.0f * 3600.0f, 50, false}, false, skyFog);
    // At two o'clock an outdoor zone would be dimmed to a fifth. Here 255 and 51 give a plain 1.0
    // and 0.2, and the storm of 50 leaves them alone too.
    EXPECT_NEAR(dungeon.colour.r, 1.0f, 1e-5);
    EXPECT_NEAR(dungeon.colour.g, 0.2f, 1e-5);
    EXPECT_NEAR(dungeon.colour.b, 0.0f, 1e-5);
    const SkyFogResult water = ComputeSkyFog({0, 0, 0, 0, 0.0f, 0, true}, false, skyFog);
    // Without a sky the water colour is fixed; it does not depend on skyFog or on the zone's
    // colour, which is black here.
    EXPECT_EQ(water.colour, (NiColor{0.2f, 0.5f, 0.35f}));
}

TEST(SkyFormulasReference, StarFieldOfASeedMatchesTheGenerator) {
    // The counts add up to 100, exactly the stars of two fields of 50, so the last star uses up
    // the last class.
    const std::vector<StarClass> classes{{{1.0f, 0.5f, 0.25f, 1.0f}, 10}, {{0.2f, 0.4f, 1.0f, 0.8f}, 20},
                                         {{1.0f, 1.0f, 1.0f, 1.0f}, 70}};
    // The seed is set once for both fields. The second field carries on with the generator and
    // with the counts in used, so the order of the two calls matters, and any extra draw between
    // them would shift every later star.
    CrtSrand(7);
    std::vector<int> used;
    const StarField first = LayOutStars(50, 900.0f, classes, used);
    const StarField second = LayOutStars(50, 900.0f, classes, used);
    Rows rows;
    for (int i = 0; i < 100; ++i) rows.push_back({static_cast<double>(i)});
    // Each star draws theta first and phi second. The factors spread 0 to 32767 over a full turn
    // and a quarter turn, which keeps stars at or above the horizon. Brightness falls from 1 to
    // 0.51 within a field. The classes take turns and full ones are skipped: the first field uses
    // 10, 20 and 20 stars, so the second can only draw its 50 from the last class.
    const Rows ref = Reference(R"(
state = 7
def rand():
    global state
    state = (state * 214013 + 2531011) % 2**32
    return (state >> 16) & 32767
colours = [(1.0, 0.5, 0.25, 1.0), (0.2, 0.4, 1.0, 0.8), (1.0, 1.0, 1.0, 1.0)]
counts = [10, 20, 70]
used = [0, 0, 0]
out = []
def open_class(c):
    for _ in range(3):
        if used[c] < counts[c]: return c
        c = (c + 1) % 3
    return c
for field in range(2):
    c = open_class(0)
    for i in range(50):
        theta = rand() * 0.0001917533
        phi = rand() * 0.000047938323
        dim = 1 - i * 0.5 / 50
        col = colours[c]
        out.append([900 * np.sin(theta) * np.cos(phi), 900 * np.cos(theta) * np.cos(phi), 900 * np.sin(phi),
                    col[0] * dim, col[1] * dim, col[2] * dim, col[3], c])
        used[c] += 1
        if i == 49: break
        c = open_class((c + 1) % 3)
for line in open(sys.argv[1]):
    print(*out[int(float(line))])
)",
                               rows);
    ASSERT_EQ(ref.size(), rows.size()) << "numpy is needed at " GAME_TEST_PYTHON;
    for (int i = 0; i < 100; ++i) {
        // The script prints both fields in one list, so rows 0 to 49 belong to the first and 50 to
        // 99 to the second, each indexed from 0 again.
        const StarField& field = i < 50 ? first : second;
        const std::size_t k = static_cast<std::size_t>(i % 50);
        SCOPED_TRACE(i);
        EXPECT_NEAR(field.positions[k].x, ref[static_cast<std::size_t>(i)][0], 0.01);
        EXPECT_NEAR(field.positions[k].y, ref[static_cast<std::size_t>(i)][1], 0.01);
        EXPECT_NEAR(field.positions[k].z, ref[static_cast<std::size_t>(i)][2], 0.01);
        EXPECT_NEAR(field.colours[k].r, ref[static_cast<std::size_t>(i)][3], 1e-5);
        EXPECT_NEAR(field.colours[k].b, ref[static_cast<std::size_t>(i)][5], 1e-5);
        // Only the colour channels are dimmed along the field; the alpha stays that of the class.
        EXPECT_NEAR(field.colours[k].a, ref[static_cast<std::size_t>(i)][6], 1e-5);
    }
    // Class 0 is full after its ten stars and skipped from then on, also by
    // the second field.
    EXPECT_EQ(used[0], 10);
    EXPECT_EQ(used[0] + used[1] + used[2], 100);
}

TEST(SkyFormulasReference, StarsShowByTheFirstObjectsAngle) {
    struct Case {
        float hour;
        int active;
    };
    // max_stars 101 over two fields: 50 per field at full night.
    const Case cases[] = {{21.5f, 50}, {19.5f, 0}, {4.5f, 0}, {12.0f, 0}, {20.25f, 25}, {3.75f, 25}};
    // The number of stars rises and falls with the angle. At 20.25 hours it is 5.301434 + 4.712385
    // - 6.28318 = 3.7306, or 19 pi / 16, midway between 9 pi / 8 at 19.5 hours and 5 pi / 4 at 21
    // hours, so half of the 50 are shown. The time of 3.75 hours mirrors this before dawn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        const float angle = CelestialAngleAt(c.hour * 3600.0f, kSunMidnight);
        // One star of tolerance allows for the cut to a whole number, which a tiny error in the
        // angle can tip either way.
        EXPECT_NEAR(ActiveStarsPerField(angle, 101, 2), c.active, 1);
    }
    // With no fields the answer is 0, so the count is not divided by zero.
    EXPECT_EQ(ActiveStarsPerField(4.5f, 101, 0), 0);
}

}  // namespace
