// The demo sound set made by tools/content/sounds.py from its description
// loads whole into the sound system and plays.

#include "sound/manager/sound_manager.h"
#include "sound/system/sound_system.h"
#include "sound/zone/zone_sound_config.h"
#include "tests/support/python_runner.h"
#include "tests/support/sound_install.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The zone the stand-in service puts the player in has its ambience and a
// region of its own at the player's start: a looping bed and the region's
// random sound are heard there within half a minute of noon.
void ExpectTheDemoStartSounds() {
    int zone = -1, x = 0, y = 0;
    std::ifstream("start.txt") >> zone >> x >> y;
    char path[64];
    std::snprintf(path, sizeof(path), "zones/zone%03d/sounds.dat", zone);
    ASSERT_TRUE(LoadZoneSounds(path)) << path;
    EXPECT_TRUE(TheZoneSoundConfig().Reverb().on);
    bool bedHeard = false, regionSoundHeard = false;
    for (int frame = 0; frame < 600; ++frame) {
        SoundTestTime() += 50;
        TheZoneSoundConfig().Frame(12 * 3600.0f, x, y, RegionSurroundings{});
        TheSoundDriver().SoundDriverFrame();
        for (int r = 0; r < kSoundRegions; ++r) {
            const SoundRegion& region = TheZoneSoundConfig().Region(r);
            for (const RegionSound& sound : region.sounds) {
                if (!sound.inUse || sound.voice == 0 || TheSoundDriver().VoiceVolume(sound.voice) <= 0.0f)
                    continue;
                bedHeard = bedHeard || sound.type == kLoopingBed;
                regionSoundHeard = regionSoundHeard || region.shapeIndex >= 0;
            }
        }
    }
    EXPECT_TRUE(bedHeard) << path << " at " << x << "," << y;
    EXPECT_TRUE(regionSoundHeard) << path << " at " << x << "," << y;
}

TEST(DemoSoundSet, TheGeneratedSetLoadsAndPlays) {
    SoundInstall install;
    const std::string area = std::string(GAME_SOURCE_DIR) + "/tools/content/areas/sounds.toml";
    install.Write("make.py", std::string("import sys, tomllib\n"
                                         "sys.path.insert(0, '") + GAME_SOURCE_DIR + "/tools')\n"
                             "from content import sounds\n"
                             "from content.context import Context\n"
                             "text = open('" + area + "', encoding='utf-8').read()\n"
                             "sounds.build(tomllib.loads(text), Context('" + area + "', text, '.', 7, None))\n"
                             "sys.path.insert(0, '" + GAME_SOURCE_DIR + "/tools/standin_service')\n"
                             "import demo_world\n"
                             "open('start.txt', 'w').write('%d %d %d' % (demo_world.DEMO_ZONE, *demo_world.PLAYER_AT))\n");
    CommandOutput made = CaptureCommand(std::string(GAME_TEST_PYTHON) + " make.py");
    ASSERT_TRUE(made.Succeeded()) << made.m_kText;

    ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
    ASSERT_EQ(InitSoundSystem(), 1);
    SoundManager& manager = TheSoundManager();
    ASSERT_TRUE(manager.Initialised());
    for (const char* name : {"wolf_howl", "vanish_02", "crowd_large", "g_vanish", "q_level_up", "l_wind", "mp3_Title"})
        EXPECT_NE(manager.FindByName(name), 0) << name;
    for (std::int32_t id : {1527, 1534, 1535, 1567, 1568, 1569})
        EXPECT_GT(manager.SoundFileOfId(id), 0) << id;

    // Every generated file decodes: each entry's sample starts.
    int started = 0;
    for (std::int32_t id = 2001; id <= 2060; ++id) {
        if (manager.FindSoundById(id) == 0)
            continue;
        SoundTestTime() += 10;
        TheSoundDriver().SoundDriverFrame();
        EXPECT_GT(PlaySoundId(id, 1.0f, 0.0f, false, 0, nullptr), 0) << id;
        ++started;
        StopAllSounds();
    }
    EXPECT_GE(started, 10);

    EXPECT_NE(PlayCreatureSoundAt(1, 4, 10.0f, 10.0f, 0.0f, 0), 0) << "the wolf's disappear column";
    EXPECT_NE(PlayWeaponSoundAt(1, 1, 10.0f, 10.0f, 0.0f, 0), 0);
    EXPECT_NE(PlayDoorSoundAt(1, 0, 10.0f, 10.0f, 0.0f, 0), 0);
    EXPECT_NE(PlayEventSound(1, 0, 0), 0);
    PlayMusicRow(1, 0, true);
    EXPECT_TRUE(IsMusicPlaying("mp3_World_Meadow")) << "the normal music set begins at row 1";
    StopMusic();
    PlayFrontierMusicSet();
    EXPECT_TRUE(IsMusicPlaying("mp3_Frontier_March"));

    StopAllSounds();
    ExpectTheDemoStartSounds();
    ShutdownSoundSystem();
}

}  // namespace
