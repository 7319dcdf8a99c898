// Zone sound regions: a scripted walk through a zone, and the clock,
// chance, spacing and area rules of their sounds.

#include "platform/runtime/crt_rand.h"
#include "sound/zone/zone_sound_config.h"
#include "tests/sound/sound_set_fixture.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace {

class ZoneSoundsTest : public SoundSetTest {
protected:
    void SetUp() override {
        SoundSetTest::SetUp();
        WriteSet("Tessin_", Sounds());
        ASSERT_TRUE(manager_.Init("Sounds", 1));
    }

    void Load(const std::string& text) {
        install_.Write("zones/zone001/sounds.dat", text);
        zone_.Reset();
        ASSERT_TRUE(zone_.Load("zones/zone001/sounds.dat"));
    }

    // Runs frames at the zone position for the milliseconds.
    void Walk(std::int32_t x, std::int32_t y, std::uint32_t ms, float gameTime = 43200.0f) {
        for (std::uint32_t t = 0; t < ms; t += 50) {
            SoundTestTime() += 50;
            manager_.Frame();
            zone_.Frame(gameTime, x, y, around_);
            driver_.SoundDriverFrame();
            NoteStarts();
        }
    }

    // Whether a voice of the named sound is heard and not fading out.
    bool Sounding(const char* name) {
        for (int v = 1; v <= kDriverVoices; ++v) {
            if (driver_.VoiceSample(v) == SampleOf(name) &&
                !(driver_.IsVoiceFading(v) && driver_.VoiceFadeTarget(v) == 0.0f))
                return true;
        }
        return false;
    }

    int StartsOf(const char* name) {
        int count = 0;
        for (const auto& start : starts_)
            count += start.first == SampleOf(name);
        return count;
    }

    ZoneSoundConfig zone_{driver_, manager_};
    RegionSurroundings around_;
};

TEST_F(ZoneSoundsTest, AScriptedWalkStartsAndStopsTheRegionsSounds) {
    Load("[reverb]\nenable_reverb=0\n"
         "[soundregion00]\nfade_time=1\nshape00=0,0,0,1000,1000\nsound00=2,a_short,0,100,127,0,0,0\n"
         "[soundregion01]\nzone_wide_sounds=1\nfade_time=2\nxshape00=1,5000,5000,500,0\n"
         "sound00=2,b_short,0,100,64,0,0,0\n"
         "[soundregion02]\nshape00=1,3000,3000,0,0\nsound00=2,c_short,0,100,127,0,0,0\n");
    struct Step {
        std::int32_t x, y;
        std::uint32_t ms;
        bool a, b, c;  // which beds are heard afterwards
    };
    const Step walk[] = {
        {500, 500, 200, true, true, false},     // in region 0's square; region 1 is zone-wide
        {1500, 500, 200, false, true, false},   // left the square: its bed fades out
        {1500, 500, 1200, false, true, false},  // ... and is stopped
        {5200, 5100, 2500, false, false, false},  // inside region 1's exclusion circle
        {3000, 3000, 200, false, true, true},   // the centre of a circle of radius 0
        {3001, 3000, 200, false, true, false},  // one unit off it
        {100, 900, 300, true, true, false},     // back into the square
    };
    for (const Step& step : walk) {
        Walk(step.x, step.y, step.ms);
        EXPECT_EQ(Sounding("a_short"), step.a) << step.x << "," << step.y;
        EXPECT_EQ(Sounding("b_short"), step.b) << step.x << "," << step.y;
        EXPECT_EQ(Sounding("c_short"), step.c) << step.x << "," << step.y;
    }
    EXPECT_EQ(StartsOf("a_short"), 2) << "started on entering, again on coming back";
    // A bed starts quiet and fades in to its volume over fade_time: it
    // started on the first of the six frames, 250 ms ago.
    for (int v = 1; v <= kDriverVoices; ++v) {
        if (driver_.VoiceSample(v) == SampleOf("a_short")) {
            EXPECT_NEAR(driver_.VoiceVolume(v), 0.0078f + (1.0f - 0.0078f) * 0.25f, 1e-4f);
        }
    }
}

TEST_F(ZoneSoundsTest, TimeWindowsWrapRoundMidnight) {
    struct Case {
        float gameTime;
        bool heard;
    };
    for (const Case& c : {Case{23 * 3600.0f, true}, Case{3 * 3600.0f, true}, Case{12 * 3600.0f, false},
                          Case{22 * 3600.0f, true}, Case{6 * 3600.0f + 59.0f, true}, Case{6 * 3600.0f + 60.0f, false},
                          // Times outside a day are taken within it: before it
                          // as midnight, after it as its end.
                          Case{-1e30f, true}, Case{1e30f, true}, Case{INFINITY, true}, Case{-INFINITY, true},
                          Case{NAN, true}}) {
        Load("[soundregion00]\nzone_wide_sounds=1\nfade_time=0\nsound00=2,a_short,0,100,127,2200,600,0\n");
        Walk(10, 10, 100, c.gameTime);
        EXPECT_EQ(Sounding("a_short"), c.heard) << c.gameTime;
        zone_.Reset();
        Walk(10, 10, 100);
    }
}

TEST_F(ZoneSoundsTest, ChanceAndSpacingGovernRandomSounds) {
    struct Case {
        int chance;
        int spacing;
        int fewest, most;  // plays in 20 s of 1 s intervals
    };
    // A sound is left out when its chance is below the draw (0 to 99), so a
    // chance of 0 still plays on a draw of 0: about once in a hundred.
    for (const Case& c : {Case{0, 0, 0, 2}, Case{100, 5000000, 0, 0}, Case{100, 0, 18, 21}, Case{100, 5, 4, 5}}) {
        // The draws are the same whatever ran before in this program.
        CrtSrand(1);
        starts_.clear();
        seen_.clear();
        Load("[soundregion00]\nzone_wide_sounds=1\ninstant_start=1\nignore_random_offset=1\nrandom_sound_spacing=" +
             std::to_string(c.spacing) + "\nsound00=1,b_short,1,"+ std::to_string(c.chance) + ",127,0,0,0\n");
        Walk(10, 10, 20000);
        EXPECT_GE(StartsOf("b_short"), c.fewest) << c.chance << "% spacing " << c.spacing;
        EXPECT_LE(StartsOf("b_short"), c.most) << c.chance << "% spacing " << c.spacing;
        zone_.Reset();
    }
}

TEST_F(ZoneSoundsTest, ZeroIntervalRandomSoundsLoadWithoutARandomOffset) {
    Load("[soundregion00]\nzone_wide_sounds=1\nsound00=1,b_short,0,100,127,0,0,0\n");
    Walk(10, 10, 200);
    EXPECT_EQ(StartsOf("b_short"), 1);
}

TEST_F(ZoneSoundsTest, TheClockZonesAreaCodes) {
    Load("[soundregion00]\nzone_wide_sounds=1\nversion=2\n"
         "sound00=2,a_short,0,100,127,0,0,0,0,3\nsound01=2,b_short,0,100,127,0,0,0,0,2\n"
         "sound02=2,c_short,0,100,127,0,0,0,0,0\n");
    around_.zoneUnderPlayer = 245;
    around_.playerZ = 20000.0f;
    Walk(10, 10, 200);
    EXPECT_TRUE(Sounding("a_short")) << "area 3 below z 28000";
    EXPECT_FALSE(Sounding("b_short"));
    EXPECT_TRUE(Sounding("c_short")) << "area 0 plays everywhere";
    around_.playerZ = 30000.0f;
    around_.nearClockNode = true;
    Walk(10, 10, 200);
    EXPECT_FALSE(Sounding("a_short"));
    EXPECT_TRUE(Sounding("b_short"));
}

TEST_F(ZoneSoundsTest, WeatherAndWaterConditions) {
    Load("[soundregion00]\nzone_wide_sounds=1\nversion=2\nfade_on_weather_time=0\nfade_on_underwater_time=0\n"
         "sound00=2,a_short,0,100,127,0,0,3,0\nsound01=2,b_short,0,100,127,0,0,0,2\n"
         "sound02=2,c_short,0,100,127,0,0,1,1\n");
    Walk(10, 10, 200);
    EXPECT_FALSE(Sounding("a_short")) << "needs weather state 3";
    EXPECT_FALSE(Sounding("b_short")) << "needs water";
    EXPECT_TRUE(Sounding("c_short"));
    around_.weatherIntensity = 5;
    around_.weatherLevel = 10;
    around_.underWater = true;
    Walk(10, 10, 200);
    EXPECT_TRUE(Sounding("a_short"));
    EXPECT_TRUE(Sounding("b_short"));
}

TEST_F(ZoneSoundsTest, MusicFadesTheRegionOutUntilItEnds) {
    install_.WriteTone("Sounds/music.wav", 22050, 11025, 200.0);
    driver_.SetStreamPath(1, "Sounds/music.wav");
    Load("[soundregion00]\nzone_wide_sounds=1\nfade_on_mp3=1\nfade_on_mp3_time=1\nfade_time=0\n"
         "sound00=2,a_short,0,100,127,0,0,0\n");
    Walk(10, 10, 200);
    EXPECT_TRUE(Sounding("a_short"));
    ASSERT_EQ(driver_.StartStream(1, 1.0f, false), 0);
    Walk(10, 10, 100);
    EXPECT_FALSE(Sounding("a_short")) << "fading out over fade_on_mp3_time";
    Walk(10, 10, 300);
    EXPECT_TRUE(driver_.IsStreamPlaying());
    // The half-second track ends; once its fade-out has run its course the
    // bed starts again.
    Walk(10, 10, 900);
    EXPECT_FALSE(driver_.IsStreamPlaying());
    EXPECT_TRUE(Sounding("a_short"));
    EXPECT_EQ(StartsOf("a_short"), 2);
}

// A region's shape lines: count rectangles round (x, x) and one exclusion.
std::string ShapeLines(int count, int x) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "shape" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=0," + std::to_string(x) + "," +
                std::to_string(x) + "," + std::to_string(x + 10) + "," + std::to_string(x + 10) + "\n";
    return text + "xshape00=0,500,500,600,600\n";
}

TEST_F(ZoneSoundsTest, ASecondLoadWithoutResetStopsAtTheShapeTablesSize) {
    install_.Write("zones/zone001/sounds.dat", "[soundregion00]\n" + ShapeLines(100, 0));
    ASSERT_TRUE(zone_.Load("zones/zone001/sounds.dat"));
    ASSERT_TRUE(zone_.Load("zones/zone001/sounds.dat"));
    const SoundRegion& region = zone_.Region(0);
    EXPECT_EQ(region.shapeCount, kRegionShapes);
    ASSERT_EQ(region.exclusionCount, 2);
    for (int i = 0; i < region.exclusionCount; ++i)
        EXPECT_EQ(region.exclusions[i].a, 500u) << i;
}

// A zone loaded after a reset from a larger one holds exactly what a first
// load of it holds: nothing of the larger zone's sounds or shapes is left.
TEST_F(ZoneSoundsTest, AZoneLoadedAfterResetMatchesAFirstLoad) {
    const std::string small = "[soundregion01]\nsound00=2,a_short,0,100,127,0,0,0\n" + ShapeLines(2, 20);
    std::string large = "[soundregion01]\n";
    for (int i = 0; i < 12; ++i)
        large += "sound" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=1,b_short,5-9,50,100,0,0,0\n";
    large += ShapeLines(30, 40);
    Load(large);
    Walk(45, 45, 500);
    Load(small);
    ZoneSoundConfig fresh(driver_, manager_);
    ASSERT_TRUE(fresh.Load("zones/zone001/sounds.dat"));
    const SoundRegion& reloaded = zone_.Region(1);
    const SoundRegion& first = fresh.Region(1);
    EXPECT_EQ(reloaded.soundCount, first.soundCount);
    EXPECT_EQ(reloaded.shapeCount, first.shapeCount);
    EXPECT_EQ(reloaded.exclusionCount, first.exclusionCount);
    for (int i = 0; i < kRegionSounds; ++i) {
        const RegionSound& a = reloaded.sounds[i];
        const RegionSound& b = first.sounds[i];
        EXPECT_EQ(std::tie(a.inUse, a.type, a.handle, a.voice, a.chance, a.intervalMin, a.intervalRange, a.volume),
                  std::tie(b.inUse, b.type, b.handle, b.voice, b.chance, b.intervalMin, b.intervalRange, b.volume))
            << "sound " << i;
    }
    for (int i = 0; i < kRegionShapes; ++i) {
        for (const auto& [a, b] : {std::pair{reloaded.shapes[i], first.shapes[i]},
                                   std::pair{reloaded.exclusions[i], first.exclusions[i]}})
            EXPECT_EQ(std::tie(a.inUse, a.kind, a.a, a.b, a.c, a.d), std::tie(b.inUse, b.kind, b.a, b.b, b.c, b.d))
                << "shape " << i;
    }
}

TEST(RegionShape, ContainsTable) {
    constexpr std::uint32_t kTop = 0xFFFFFFFFu;  // "-1" in a sounds.dat
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    struct Case {
        RegionShape shape;
        std::int32_t x, y;
        bool inside;
    };
    for (const Case& c : {Case{{true, 0, 10, 20, 30, 40}, 10, 20, true}, Case{{true, 0, 10, 20, 30, 40}, 30, 40, true},
                          Case{{true, 0, 10, 20, 30, 40}, 31, 40, false}, Case{{true, 0, 10, 20, 30, 40}, 9, 25, false},
                          Case{{true, 0, 0, 0, kTop, kTop}, kHigh, kHigh, true},
                          Case{{true, 0, 0, 0, kTop, kTop}, -1, 0, false},
                          Case{{true, 1, 100, 100, 0, 0}, 100, 100, true}, Case{{true, 1, 100, 100, 0, 0}, 101, 100, false},
                          Case{{true, 7, 100, 100, 5, 0}, 103, 104, true}, Case{{true, 7, 100, 100, 5, 0}, 104, 104, false},
                          // Far corners, centres and radii near 2^32: the squares
                          // pass 2^63 and must not wrap.
                          Case{{true, 1, 0, 0, 5, 0}, kLow, kLow, false}, Case{{true, 1, kTop, 0, 5, 0}, 0, 0, false},
                          Case{{true, 1, kTop, kTop, 1000, 0}, kHigh, 1990227200, false},
                          Case{{true, 1, 0, 0, kTop, 0}, 0, 0, true}, Case{{true, 1, 0, 0, kTop, 0}, kLow, kHigh, true},
                          Case{{true, 1, 0, 0, 3037000500u, 0}, kHigh, kHigh, true},
                          Case{{true, 1, kTop, kTop, kTop, 0}, kLow, kLow, false}})
        EXPECT_EQ(c.shape.Contains(c.x, c.y), c.inside) << c.shape.kind << " " << c.shape.a << "," << c.shape.b
                                                        << " r " << c.shape.c << " at " << c.x << "," << c.y;
}

}  // namespace
