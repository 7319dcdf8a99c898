// Rain and snow: the share of particles shown, falling and starting again at
// the ceiling with the overshoot carried over, updates closer than 10 ms
// skipped, drift, and the settings read from the sky file.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles.h"
#include "game/environment/weather/precipitation.h"
#include "platform/runtime/crt_rand.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

namespace {

// The stream is declared first because members are built in that order and the reader's
// constructor takes it. The text is often a temporary that ends with the declaration, while the
// effects read later, so the stream must not depend on it.
struct Reader {
    explicit Reader(const std::string& text) : reader(stream) {
        stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    }
    MemoryStream stream;
    IniReader reader;
};

// Flakes fall 100 units a second through a span of 300, from 200 down to -100. With the default
// chance of 0 a flake may still be picked to drift, but the default amount of 0 keeps it in place.
std::string Snow(int flakes, int driftChance = 0, float driftAmount = 0.0f) {
    return "[main]\ndata_path=sky\n[snow]\nmax_flakes=" + std::to_string(flakes) +
           "\nvelocity=100\nceiling=200\nfloor=-100\ninner_radius=10\nouter_radius=50\n"
           "flake_color=255,255,255,255\ndrift_chance=" + std::to_string(driftChance) +
           "\ndrift_amount=" + std::to_string(driftAmount) + "\ndrift_period=4\n";
}

// Hidden particles stay in the vertex array with alpha 0, so the count goes by colour and not by
// the number of vertices.
int Visible(const NiGeometryData& data) {
    int visible = 0;
    for (std::uint16_t i = 0; i < data.GetVertexCount(); ++i) visible += data.GetColors()[i].a > 0.0f ? 1 : 0;
    return visible;
}

TEST(Precipitation, DensityShowsItsShareAndZeroBlanksEverything) {
    Reader r(Snow(1001));
    SnowEffect snow(&r.reader);
    ASSERT_EQ(snow.Count(), 1001);
    // Half of 1001 is 500.5, and the share is rounded down.
    snow.SetDensity(0.5f);
    EXPECT_EQ(snow.ActiveCount(), 500);
    // The first update only records the time; the second, 0.1 seconds later, is the one that moves
    // the flakes.
    snow.Update(1.0f);
    snow.Update(1.1f);
    EXPECT_EQ(Visible(*snow.Geometry()->GetModelData()), 500);
    EXPECT_FALSE(snow.Geometry()->GetAppCulled());
    // Zero density takes effect at once, without waiting for an update.
    snow.SetDensity(0.0f);
    EXPECT_EQ(Visible(*snow.Geometry()->GetModelData()), 0);
    EXPECT_TRUE(snow.Geometry()->GetAppCulled());
    // Without updates in between the next one only records its time.
    snow.SetDensity(1.0f);
    // Saved by value, since updates write into the same array. Moving by the 0.9 seconds since the
    // last update would shift the flake by 90 units.
    const float z = snow.Geometry()->GetModelData()->GetVertices()[0].z;
    snow.Update(2.0f);
    EXPECT_EQ(snow.Geometry()->GetModelData()->GetVertices()[0].z, z);
}

TEST(Precipitation, FlakesFallAndStartAgainBelowTheCeiling) {
    Reader r(Snow(64));
    SnowEffect snow(&r.reader);
    snow.SetDensity(1.0f);
    NiVec3* p = snow.Geometry()->GetModelData()->GetVertices();
    snow.Update(1.0f);
    std::vector<float> before(64);
    for (int i = 0; i < 64; ++i) before[static_cast<std::size_t>(i)] = p[i].z;
    snow.Update(2.5f);  // 150 units down
    for (int i = 0; i < 64; ++i) {
        const float fallen = before[static_cast<std::size_t>(i)] - 150.0f;
        SCOPED_TRACE(i);
        if (fallen >= -100.0f) {
            EXPECT_NEAR(p[i].z, fallen, 1e-3);
        } else {
            // The distance fallen past the floor is taken off the ceiling: a flake at 20 falls to
            // -130, which is 30 too far, and starts again at 170.
            EXPECT_NEAR(p[i].z, 200.0f - (-100.0f - fallen), 1e-3);
            // A restarted flake gets a new place in the ring between the inner and outer radius.
            const float radius = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
            EXPECT_GE(radius, 10.0f - 1e-3);
            EXPECT_LE(radius, 50.0f + 1e-3);
        }
    }
}

TEST(Precipitation, UpdatesCloserThanTenMillisecondsWait) {
    Reader r(Snow(8));
    SnowEffect snow(&r.reader);
    snow.SetDensity(1.0f);
    const NiVec3* p = snow.Geometry()->GetModelData()->GetVertices();
    snow.Update(1.0f);
    const float z = p[0].z;
    snow.Update(1.005f);
    EXPECT_EQ(p[0].z, z);
    // A skipped update does not record its time, so this one covers the whole 11 ms since 1.0,
    // which is 1.1 units.
    snow.Update(1.011f);
    const float moved = z - p[0].z;
    // If the flake passed the floor in this step it went up by 298.9, so moved is -298.9, and
    // adding the span of 300 gives 1.1 again.
    EXPECT_NEAR(moved > 0.0f ? moved : moved + 300.0f, 1.1f, 1e-3);
}

TEST(Precipitation, DriftFollowsItsChance) {
    // rand mod 100 is at most 99, so a chance of 99 drifts every flake and a
    // negative one none.
    for (const int chance : {99, -1}) {
        SCOPED_TRACE(chance);
        Reader r(Snow(100, chance, 2.0f));
        SnowEffect snow(&r.reader);
        snow.SetDensity(1.0f);
        const NiVec3* p = snow.Geometry()->GetModelData()->GetVertices();
        snow.Update(1.0f);
        snow.Update(1.5f);  // the drift cycle starts: offset 0
        std::vector<NiVec3> before(p, p + 100);
        snow.Update(2.5f);  // a quarter of the 4 s cycle: offset sin(π/2) × 2
        int kept = 0;
        int drifting = 0;
        for (int i = 0; i < 100; ++i) {
            const NiVec3& was = before[static_cast<std::size_t>(i)];
            // A restarted flake ends 300 units above the expected height and has a new x, so its
            // drift cannot be measured.
            if (std::fabs(p[i].z - (was.z - 100.0f)) > 1e-3f) continue;  // started again elsewhere
            ++kept;
            drifting += std::fabs(p[i].x - was.x - 2.0f) < 1e-3f ? 1 : 0;
        }
        // Keeps the check below from passing on an empty set, where 0 would equal 0.
        ASSERT_GT(kept, 30);
        EXPECT_EQ(drifting, chance >= 99 ? kept : 0);
    }
}

TEST(Precipitation, RainDropsAreSegmentsWithTheirColours) {
    Reader r("[main]\n[rain]\nmax_drops=40000\ndrop_length=20\nvelocity=50\nceiling=100\nfloor=-100\n"
             "outer_radius=40\nbot_color=255,255,255,200\n");
    RainEffect rain(&r.reader);
    // The file asks for 40000 drops, and the count is held at kMaxRainDrops.
    EXPECT_EQ(rain.Count(), kMaxRainDrops);
    rain.SetDensity(0.25f);
    rain.Update(1.0f);
    rain.Update(1.2f);
    const NiGeometryData& data = *rain.Geometry()->GetModelData();
    ASSERT_EQ(data.GetVertexCount(), 2 * kMaxRainDrops);
    for (int d = 0; d < kMaxRainDrops; d += 997) {
        SCOPED_TRACE(d);
        // Drop d owns vertices 2d and 2d + 1, the lower end first, so colours are looked up with
        // the same indices.
        const NiVec3& bottom = data.GetVertices()[2 * d];
        const NiVec3& top = data.GetVertices()[2 * d + 1];
        EXPECT_NEAR(top.z - bottom.z, 20.0f, 1e-3);
        EXPECT_EQ(top.x, bottom.x);
        const bool shown = d < rain.ActiveCount();
        // The fourth number of bot_color is the alpha, scaled from 0..255 to 0..1: 200 becomes
        // about 0.784. Drops past the active count get 0.
        EXPECT_NEAR(data.GetColors()[2 * d].a, shown ? 200.0f / 255.0f : 0.0f, 1e-3);
        EXPECT_EQ(data.GetColors()[2 * d + 1].a, 0.0f);  // top_color missing: transparent
    }
}

TEST(Precipitation, MissingSectionsLeaveTheEffectsEmpty) {
    // An effect needs both [main] and its own section: the first text lacks [main], the second
    // lacks the effect sections and the last has neither.
    for (const char* text : {"[rain]\nmax_drops=10\n[snow]\nmax_flakes=10\n", "[main]\n", ""}) {
        Reader r(text);
        RainEffect rain(&r.reader);
        SnowEffect snow(&r.reader);
        EXPECT_EQ(rain.Count(), 0) << text;
        EXPECT_EQ(snow.Count(), 0) << text;
        // An empty effect has no geometry, yet density changes and updates must still be accepted.
        rain.SetDensity(1.0f);
        snow.SetDensity(1.0f);
        rain.Update(1.0f);
        snow.Update(1.0f);
        EXPECT_EQ(rain.Geometry(), nullptr);
    }
    // A negative count is treated as 0 and not used as a size.
    Reader negative("[main]\n[snow]\nmax_flakes=-3\n[rain]\nmax_drops=-3\n");
    EXPECT_EQ(SnowEffect(&negative.reader).Count(), 0);
}

}  // namespace
