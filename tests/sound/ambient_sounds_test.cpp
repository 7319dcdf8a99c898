// Battle ambience, emitters, keep-alives and mount loops.

#include "sound/ambient/ambient_sound_manager.h"
#include "tests/sound/sound_set_fixture.h"

#include <cmath>

namespace {

// The answer the ambience gets when it asks about enemies. SetUp sets it to true, so a test
// changes it afterwards.
bool gEnemiesAround = true;

// Handed to the ambient manager as a callback. The argument is ignored, so the answer is the same
// for whatever it asks about.
bool EnemyTest(int) {
    return gEnemiesAround;
}

// Puts an ambient sound manager on top of the sound set fixture, with one active listener of
// radius 2000. Tests add emitters, move the clock on with Run and then look at the driver's
// voices.
class AmbientSoundsTest : public SoundSetTest {
protected:
    // The sound files and the set have to be written before the manager reads them, and the
    // manager has to be ready before the ambience starts. One test calls this again after shutting
    // everything down, so it must work repeatedly on the same fixture.
    void SetUp() override {
        SoundSetTest::SetUp();
        for (const char* wav : {"crowd0", "crowd1", "crowd2"})
            install_.WriteTone(std::string("Sounds/") + wav + ".wav", 22050, 22050, 300.0);
        WriteSet("Tessin_", ",0,s_default,,1.0,1.0,C,0,0,100000\n,1567,crowd0,crowd0.wav\n,1568,crowd1,crowd1.wav\n"
                            ",1569,crowd2,crowd2.wav\n,1535,mount_a,s1.wav\n,1527,mount_b,s2.wav\n");
        ASSERT_TRUE(manager_.Init("Sounds", 1));
        ASSERT_TRUE(ambient_.Init());
        auto listener = std::make_unique<CrowdListener>();
        listener->id = 1;
        listener->radius = 2000.0f;
        listener->gather = GatherCrowd;
        listener->update = UpdateCrowdAmbience;
        listener->active = true;
        ASSERT_TRUE(ambient_.RegisterListener(std::move(listener)));
        // The copy carries the id 1 that is already registered.
        EXPECT_FALSE(ambient_.RegisterListener(std::make_unique<CrowdListener>(*ambient_.Listener(1))))
            << "a second listener 1 is refused";
        gEnemiesAround = true;
    }

    // Fighting player figures at a distance north of the player at the
    // world point (100000, 100000).
    void AddFighters(int count, float distance) {
        for (int i = 0; i < count; ++i) {
            // Ids come from a running counter, so repeated calls add figures instead of colliding:
            // 9 and then 1 make 10. The flag is set in a second step, because an emitter must
            // exist before it can be marked as fighting.
            ambient_.AddSoundEmitter(nextObject_, 100000.0f, 100000.0f + distance, 0.0f, 0);
            ambient_.SetEmitterFlags(nextObject_++, kEmitterFighting);
        }
    }

    // Advances the test clock in steps of 100 ms, rounding up: 100 gives one frame, 250 gives
    // three. In each step the time moves first, then the ambience decides, then the driver carries
    // on its fades.
    void Run(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 100) {
            SoundTestTime() += 100;
            ambient_.Frame(100000.0f, 100000.0f, 0.0f);
            driver_.SoundDriverFrame();
        }
    }

    // The voice of a sample, or 0.
    int VoiceOf(const char* name) {
        // Voices are numbered from 1, which leaves 0 free to mean that the sample is not playing.
        for (int v = 1; v <= kDriverVoices; ++v) {
            if (driver_.VoiceSample(v) == SampleOf(name))
                return v;
        }
        return 0;
    }

    AmbientSoundManager ambient_{driver_, manager_, EnemyTest};
    int nextObject_ = 100;
};

// The expected volume is 1 - (distance / 2000)^2: 1000 gives 0.75, 500 gives 0.9375 and 1900 gives
// 0.0975. The fade lasts four times that, cut to whole seconds, so 0.9375 gives 3.75 and thus 3 s,
// while 0.0975 gives 0 and starts at full target. Four fighters are too few for a sound, 5 reach
// the first level, 12 the second and 40 the third.
TEST_F(AmbientSoundsTest, CrowdLevelAndVolumeFollowTheFightersAround) {
    struct Case {
        int fighters;
        float distance;
        bool enemies;
        const char* level;  // the crowd sound heard, or none
        float target;
        float seconds;
    };
    for (const Case& c : {Case{4, 0.0f, true, nullptr, 0, 0}, Case{5, 0.0f, true, "crowd0", 1.0f, 4.0f},
                          Case{5, 1000.0f, true, "crowd0", 0.75f, 3.0f}, Case{5, 1900.0f, true, "crowd0", 0.0975f, 0},
                          Case{5, 0.0f, false, nullptr, 0, 0}, Case{12, 500.0f, true, "crowd1", 0.9375f, 3.0f},
                          Case{40, 0.0f, true, "crowd2", 1.0f, 4.0f}}) {
        // Each case starts from a fresh sound system.
        ambient_.Shutdown();
        manager_.Shutdown();
        driver_.StopSoundDriver();
        SetUp();
        gEnemiesAround = c.enemies;
        AddFighters(c.fighters, c.distance);
        // A single frame, enough to start a voice but too short for a fade to finish.
        Run(100);
        const bool heard = VoiceOf("crowd0") || VoiceOf("crowd1") || VoiceOf("crowd2");
        EXPECT_EQ(heard, c.level != nullptr) << c.fighters << " at " << c.distance;
        if (c.level != nullptr) {
            const int voice = VoiceOf(c.level);
            ASSERT_NE(voice, 0) << c.level;
            if (c.seconds > 0) {
                // Started quiet, fading to the target over trunc(4 o) seconds.
                EXPECT_TRUE(driver_.IsVoiceFading(voice));
                EXPECT_NEAR(driver_.VoiceFadeTarget(voice), c.target, 1e-4f);
                Run(static_cast<std::uint32_t>(c.seconds * 1000.0f));
                EXPECT_NEAR(driver_.VoiceVolume(voice), c.target, 1e-4f) << c.fighters << " at " << c.distance;
            } else {
                EXPECT_NEAR(driver_.VoiceVolume(voice), c.target, 1e-3f) << "quiet levels start at once";
            }
        }
    }
}

TEST_F(AmbientSoundsTest, TheTenthFighterSwapsLevelsAndDisablingFadesOut) {
    AddFighters(9, 0.0f);
    Run(500);
    const int low = VoiceOf("crowd0");
    ASSERT_NE(low, 0);
    // The tenth fighter crosses into the second level. The old voice fades to 0 while the new one
    // already plays, so both are found for a while.
    AddFighters(1, 0.0f);
    Run(1000);
    const int high = VoiceOf("crowd1");
    ASSERT_NE(high, 0);
    EXPECT_TRUE(driver_.IsVoiceFading(low));
    EXPECT_EQ(driver_.VoiceFadeTarget(low), 0.0f);
    Run(4100);
    EXPECT_EQ(VoiceOf("crowd0"), 0) << "level 0 stopped after its 4 s fade";

    // Switching the listener off fades its voice instead of cutting it. Once that has ended,
    // currentVoice goes back to -1.
    ambient_.SetListenerActive(1, false);
    Run(200);
    EXPECT_TRUE(driver_.IsVoiceFading(high));
    EXPECT_EQ(driver_.VoiceFadeTarget(high), 0.0f);
    Run(4000);
    EXPECT_EQ(VoiceOf("crowd1"), 0);
    EXPECT_EQ(ambient_.Listener(1)->currentVoice, -1);
}

TEST_F(AmbientSoundsTest, AKeepAliveRestartsItsTenSeconds) {
    ambient_.AddSoundEmitter(7, 10.0f, 10.0f, 0.0f, 0);
    ambient_.KeepEmitterSoundAlive(kEmitterInCombat, 7, 10.0f);
    EXPECT_EQ(ambient_.EmitterFlags(7), kEmitterInCombat);
    // The renewal after 6 s starts the 10 s anew. After 9 s more, 15 s have passed since the first
    // call but only 9 since the second, so the flag holds. Another 1.1 s makes 10.1 and clears it.
    Run(6000);
    ambient_.KeepEmitterSoundAlive(kEmitterInCombat, 7, 10.0f);
    Run(9000);
    EXPECT_EQ(ambient_.EmitterFlags(7), kEmitterInCombat);
    Run(1100);
    EXPECT_EQ(ambient_.EmitterFlags(7), 0);
}

TEST_F(AmbientSoundsTest, MountLoopsFadeInAndOut) {
    ambient_.PlayMountSounds(true, 1613);
    ASSERT_EQ(ambient_.MountVoices().size(), 2u);
    const int voice = ambient_.MountVoices()[0];
    EXPECT_TRUE(driver_.IsVoiceFading(voice));
    Run(3000);
    EXPECT_NEAR(driver_.VoiceVolume(voice), 0.25f, 1e-4f);
    ambient_.PlayMountSounds(false, 0);
    // The list is emptied at once, while the driver goes on fading the voice for 3 s: it is still
    // there after 1.5 s and gone after 3.1 s.
    EXPECT_TRUE(ambient_.MountVoices().empty());
    Run(1500);
    EXPECT_NE(driver_.VoiceSample(voice), 0) << "still fading out";
    Run(1600);
    EXPECT_EQ(driver_.VoiceSample(voice), 0);
    ambient_.PlayMountSounds(true, 4000);
    EXPECT_TRUE(ambient_.MountVoices().empty()) << "a mount without a sound set";
}

TEST(SoundEmitterGrid, CellsClampToTheWorldAndQueriesTestOnlyTheBorder) {
    struct Case {
        float x, y;
        std::uint32_t key;
    };
    // A cell is 2929.6875 wide, 750000 / 256, and the key holds the x cell in the high 16 bits and
    // the y cell in the low ones. For 5000, 6000 the cells are 1 and 2. Negative positions clamp
    // to cell 0 and those past the end, such as 800000, to 255.
    for (const Case& c : {Case{-5.0f, 0.0f, 0}, Case{0.0f, -1e9f, 0}, Case{2929.6875f, 0.0f, 1u << 16},
                          Case{749999.0f, 800000.0f, (255u << 16) | 255u}, Case{5000.0f, 6000.0f, (1u << 16) | 2u}})
        EXPECT_EQ(SoundEmitterGrid::CellKey(c.x, c.y), c.key) << c.x << "," << c.y;

    SoundEmitterGrid grid;
    EXPECT_TRUE(grid.Add(1, 100000.0f, 100000.0f, 0.0f, 0));
    EXPECT_FALSE(grid.Add(1, 0.0f, 0.0f, 0.0f, 0));
    grid.Add(2, 101500.0f, 100000.0f, 0.0f, 0);
    grid.Add(3, 103000.0f, 100000.0f, 0.0f, 0);
    std::vector<const SoundEmitter*> found;
    // Emitters 1 and 2 lie 0 and 1500 away, within the radius of 2000; emitter 3 at 3000 is left
    // out.
    grid.Query(100000.0f, 100000.0f, 0.0f, 2000.0f, found);
    EXPECT_EQ(found.size(), 2u);
    // Takes emitter 3 from x cell 35 to 34, so it has to be filed under its new cell to be found.
    EXPECT_TRUE(grid.Move(3, 100100.0f, 100000.0f, 0.0f));
    grid.Query(100000.0f, 100000.0f, 0.0f, 2000.0f, found);
    // The same vector is passed again and holds 3 entries, not 5: a query replaces earlier
    // results.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(grid.Remove(2));
    EXPECT_FALSE(grid.Move(2, 0.0f, 0.0f, 0.0f));
    grid.Query(100000.0f, 100000.0f, 0.0f, 2000.0f, found);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(grid.Size(), 2u);
    EXPECT_TRUE(grid.Add(2, 100000.0f, 100000.0f, 0.0f, 0)) << "a removed object's slot takes it again";
    EXPECT_EQ(grid.Size(), 3u);
    // Ids outside 0 to kLastObjectId are refused, and looking one up gives null.
    EXPECT_FALSE(grid.Add(-1, 0.0f, 0.0f, 0.0f, 0));
    EXPECT_FALSE(grid.Add(SoundEmitterGrid::kLastObjectId + 1, 0.0f, 0.0f, 0.0f, 0));
    EXPECT_EQ(grid.Find(SoundEmitterGrid::kLastObjectId + 1), nullptr);
}

}  // namespace
