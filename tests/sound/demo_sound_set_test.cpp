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
#include <set>
#include <string>
#include <vector>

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

// The names of the zone's region sounds heard (a voice above volume 0) in a
// minute at the game time and weather, at the demo start.
std::set<std::string> HeardInZone(int zone, float gameTime, std::int32_t precipitation, std::int32_t temperature) {
    int startZone = -1, x = 0, y = 0;
    std::ifstream("start.txt") >> startZone >> x >> y;
    char path[64];
    std::snprintf(path, sizeof(path), "zones/zone%03d/sounds.dat", zone);
    StopAllSounds();
    EXPECT_TRUE(LoadZoneSounds(path)) << path;
    RegionSurroundings around;
    around.weatherIntensity = precipitation;
    around.weatherLevel = temperature;
    const std::vector<std::string> names = {"wind_bed", "g_birds",      "rain_bed", "thunder",
                                            "crickets_bed", "owl_hoot", "snow_storm_bed", "wolf_howl"};
    std::set<std::string> heard;
    for (int frame = 0; frame < 1200; ++frame) {
        SoundTestTime() += 50;
        TheZoneSoundConfig().Frame(gameTime, x, y, around);
        TheSoundDriver().SoundDriverFrame();
        for (int r = 0; r < kSoundRegions; ++r) {
            for (const RegionSound& sound : TheZoneSoundConfig().Region(r).sounds) {
                if (!sound.inUse || sound.voice == 0 || TheSoundDriver().VoiceVolume(sound.voice) <= 0.0f)
                    continue;
                for (const std::string& name : names) {
                    if (TheSoundManager().FindByName(name.c_str()) == sound.handle)
                        heard.insert(name);
                }
            }
        }
    }
    return heard;
}

// The demo zones sound different by day and night, in rain and in snow: the
// zone's sound lines name the weather (2 rain, 3 snow, 1 dry) and the hours.
void ExpectTheDemoZonesFollowTheWeatherAndTheClock() {
    constexpr float kNoon = 12 * 3600.0f;
    constexpr float kNight = 23 * 3600.0f;
    struct Case {
        const char* what;
        int zone;
        float time;
        std::int32_t precipitation;
        std::int32_t temperature;
        std::set<std::string> heard;
        std::set<std::string> silent;
    };
    for (const Case& c :
         {Case{"a dry noon", 1, kNoon, 0, 40, {"wind_bed", "g_birds"}, {"rain_bed", "thunder", "crickets_bed", "owl_hoot"}},
          Case{"rain at noon", 1, kNoon, 80, 40, {"wind_bed", "rain_bed", "thunder"}, {"g_birds", "crickets_bed"}},
          Case{"a dry night", 1, kNight, 0, 40, {"wind_bed", "crickets_bed", "owl_hoot"}, {"g_birds", "rain_bed"}},
          Case{"snow in the upland", 5, kNoon, 80, 20, {"wind_bed", "snow_storm_bed"}, {}},
          Case{"the upland without snow", 5, kNoon, 0, 20, {"wind_bed"}, {"snow_storm_bed"}}}) {
        const std::set<std::string> heard = HeardInZone(c.zone, c.time, c.precipitation, c.temperature);
        for (const std::string& name : c.heard)
            EXPECT_TRUE(heard.count(name)) << c.what << ": " << name << " not heard";
        for (const std::string& name : c.silent)
            EXPECT_FALSE(heard.count(name)) << c.what << ": " << name << " heard";
    }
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
    // The sword's and the spells' rows hold sounds in the columns combat and
    // casting play: draw, swing, hit, block and sheathe; cast, miss and hit.
    for (int column : {2, 5, 10, 16, 22})
        EXPECT_NE(PlayWeaponSoundAt(1, column, 10.0f, 10.0f, 0.0f, 0), 0) << "weapon column " << column;
    for (int column : {2, 4, 5})
        EXPECT_NE(PlaySpellSoundAt(1, column, 10.0f, 10.0f, 0.0f, 0), 0) << "spell column " << column;
    EXPECT_NE(PlayDoorSoundAt(1, 0, 10.0f, 10.0f, 0.0f, 0), 0);
    EXPECT_NE(PlayEventSound(1, 0, 0), 0);
    PlayMusicRow(1, 0, true);
    EXPECT_TRUE(IsMusicPlaying("mp3_World_Meadow")) << "the normal music set begins at row 1";
    StopMusic();
    PlayFrontierMusicSet();
    EXPECT_TRUE(IsMusicPlaying("mp3_Frontier_March"));

    EXPECT_NE(PlayCreatureSound(10, 7, 0), 0) << "the hero's footstep";
    EXPECT_GT(PlaySoundId(994, 1.0f, 0.0f, false, 0, nullptr), 0) << "a wading step";
    for (int realm = 1; realm <= 3; ++realm) {
        // A sample starts once a frame.
        SoundTestTime() += 10;
        TheSoundDriver().SoundDriverFrame();
        EXPECT_NE(PlayEventSound(realm, 1, 0), 0) << "the jingle of realm " << realm;
        EXPECT_NE(PlayInterfaceSound(realm, 1, 0), 0) << "the level sound of realm " << realm;
    }

    StopAllSounds();
    ExpectTheDemoStartSounds();
    ExpectTheDemoZonesFollowTheWeatherAndTheClock();
    ShutdownSoundSystem();
}

}  // namespace
