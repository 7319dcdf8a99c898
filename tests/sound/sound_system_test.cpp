// The facade over a small installation on the null output.

#include "sound/system/sound_system.h"

#include "client/startup/sound_links.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "sound/manager/sound_manager.h"
#include "sound/system/music_sets.h"
#include "sound/system/sound_tables.h"
#include "sound/system/sound_world_hooks.h"
#include "sound/system/zone_sound_tracker.h"
#include "tests/support/sound_install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

TEST(SoundTable, RowNumbersOutsideTheTableEndTheFile) {
    SoundDriver driver(NullSoundOutput(), SoundTestClock);
    SoundManager manager(driver);
    struct Case {
        const char* text;
        int result;
        std::vector<int> filled;
    };
    // Load returns the number of rows read, leaving out comment lines, or 0 when a row number
    // falls outside 1 to 10. In "1,a", "0,zero", "5,b" row 1 stays filled, the 0 ends the reading
    // and row 5 is never reached.
    for (const Case& c : {Case{"1,a\n; a comment\n5,b\r\n", 2, {1, 5}}, Case{"1,a\n0,zero\n5,b\n", 0, {1}},
                          Case{"2,a\n11,eleven\n3,b\n", 0, {2}}, Case{"10,last\n", 1, {10}}}) {
        SoundTable table(10, 3, true, true);
        EXPECT_EQ(table.Load(c.text, std::strlen(c.text), manager), c.result) << c.text;
        for (int row = 1; row <= 10; ++row) {
            const bool filled = std::find(c.filled.begin(), c.filled.end(), row) != c.filled.end();
            EXPECT_EQ(table.Row(row)->name[0] != '\0', filled) << c.text << " row " << row;
        }
    }
    SoundTable creatures(5, 3, true, true);
    // The length of 27 stops just short of the newline, so the last line is read without one.
    creatures.Load("2,Wolf,65537,0,unknown_name\n", 27, manager);
    EXPECT_EQ(creatures.Handle(2, 0), 65537) << "a number is taken as it stands";
    EXPECT_EQ(creatures.Handle(2, 1), 0);
    EXPECT_EQ(creatures.Handle(2, 2), 0) << "a name the manager does not know";
    EXPECT_EQ(creatures.Handle(2, 3), 0) << "beyond the table's columns";
    // Rows count from 1, so in a table of five both 6 and 0 lie outside and give no handle.
    EXPECT_EQ(creatures.Handle(6, 0), 0);
    EXPECT_EQ(creatures.Handle(0, 0), 0);
    // A file that cannot be opened gives -1, which tells it apart from the 0 of a bad row number.
    EXPECT_EQ(SoundTable(5, 3, true, true).LoadFile("no/such/file.csv", manager), -1);
}

TEST(SoundFacade, ClockNodeNames) {
    // The word may stand anywhere in the name and in either letter case, but not alone: "clocks"
    // counts and "Clock" does not. Empty and null names are accepted and give false.
    for (const auto& [name, near] : std::vector<std::pair<const char*, bool>>{
             {"Clock", false}, {"clock01", true}, {"TowerCLOCKface", true}, {"clocks", true}, {"", false}, {nullptr, false}})
        EXPECT_EQ(IsNearClockNode(name), near) << (name ? name : "null");
}

class SoundFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundTestTime() = 50000;
        install_ = std::make_unique<SoundInstall>();
        // 22050 samples at 22050 a second make each tone last one second, long enough to outlive
        // the 10 ms steps of the tests.
        install_->WriteTone("Sounds/swing.wav", 22050, 22050, 700.0);
        install_->WriteTone("Sounds/theme.wav", 22050, 22050, 200.0);
        install_->Write("Sounds/Tessin_sounds.csv", ",0,s_default,,1.0,1.0,C,0,0,100000\n,301,swing,swing.wav\n");
        install_->Write("Sounds/Tessin_mp3s.csv", ",5,mp3_Title,theme.wav\n");
        for (const char* file : {"groups", "queues", "loops"})
            install_->Write(std::string("Sounds/Tessin_") + file + ".csv", "");
        install_->Write("Sounds/Tessin_weapons.csv", "3,Sword,swing\n");
        install_->Write("Sounds/Tessin_music.csv", "2,mp3_Title\n");
        InitGameObjectTable();
        ConnectSoundHooks();
        // Only configures the system. Each test calls InitSoundSystem itself, which lets one test
        // check the calls made before it and another rewrite the files first.
        ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
    }

    // The sound system goes first because its update clears boundSound in game objects, so the
    // table holding them has to outlive it.
    void TearDown() override {
        ShutdownSoundSystem();
        SetSoundWorldHooks(SoundWorldHooks{});
        FreeGameObjectTable();
        install_.reset();
    }

    std::unique_ptr<SoundInstall> install_;
};

TEST_F(SoundFacadeTest, NothingPlaysBeforeTheSystemStarts) {
    // The value for "nothing played" differs by function: -1 for sound ids and animation sounds, 0
    // for weapon sounds. The calls without a result only have to return quietly.
    EXPECT_EQ(PlaySoundId(301, 1.0f, 0.0f, false, 0, nullptr), -1);
    EXPECT_EQ(PlayWeaponSound(3, 0, 0), 0);
    EXPECT_EQ(PlayAnimationSound(1, 3, 0, 0.0f, 0.0f, 0.0f), -1);
    PlayMusicByName("mp3_Title", 1.0f, true);
    EXPECT_FALSE(IsMusicPlaying("mp3_Title"));
    StopSound(5);
    FadeOutMusic(1.0f);
    UpdateSoundSystem();
    EXPECT_EQ(SoundOutputOn, 0);
}

TEST_F(SoundFacadeTest, TheTwentyFifthAnimationSoundFindsNoSlot) {
    ASSERT_EQ(InitSoundSystem(), 1);
    EXPECT_EQ(SoundOutputOn, 1);
    // Slots are handed out in order from 1, and 24 of them exist.
    for (int i = 1; i <= 24; ++i) {
        const int slot = PlayAnimationSound(i, 3, 0, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(slot, i);
        // PlayAnimationSound returns the slot without storing it in the object, so the test does
        // that, as the check after the update reads this field.
        GetGameObject(i).boundSound = static_cast<std::uint32_t>(slot);
        SoundTestTime() += 10;
        // Runs the driver alone, because UpdateSoundSystem would stop the bound sounds and free
        // their slots. The 24 steps of 10 ms add up to 240 ms, so no one-second swing ends by
        // itself before the table is full.
        TheSoundDriver().SoundDriverFrame();
    }
    EXPECT_EQ(PlayAnimationSound(25, 3, 0, 0.0f, 0.0f, 0.0f), -1);
    // The figures here have no animation data: every bound sound stops on
    // the next frame and its object forgets the slot.
    UpdateSoundSystem();
    EXPECT_EQ(GetGameObject(1).boundSound, 0u);
    // The lowest free slot is used again.
    EXPECT_EQ(PlayAnimationSound(25, 3, 0, 0.0f, 0.0f, 0.0f), 1);
}

TEST_F(SoundFacadeTest, MusicByNameAndRowAndAFadeOfNegativeSeconds) {
    ASSERT_EQ(InitSoundSystem(), 1);
    // Row 2 of the music file names mp3_Title, so starting by row and asking by name must agree.
    PlayMusicRow(2, 0, true);
    EXPECT_TRUE(IsMusicPlaying("mp3_Title"));
    EXPECT_FALSE(IsMusicPlaying("swing"));
    // A negative time sets the volume to 0 at once and leaves no fade running. The stream itself
    // stays open until the next update finds it at volume 0 and closes it.
    FadeOutMusic(-5.0f);
    EXPECT_FLOAT_EQ(TheSoundDriver().StreamVolume(), 0.0f);
    EXPECT_FALSE(IsMusicFading());
    SoundTestTime() += 10;
    UpdateSoundSystem();
    EXPECT_FALSE(IsMusicPlaying("mp3_Title")) << "closed at volume 0";
    PlayMusicByName("mp3_Title", 0.5f, false);
    EXPECT_TRUE(IsMusicPlaying("mp3_Title"));
    FadeOutMusic(2.0f);
    EXPECT_TRUE(IsMusicFading());
    // Stops the stream at once, although the two-second fade has only just begun.
    StopMusic();
    EXPECT_FALSE(IsMusicPlaying("mp3_Title"));
}

TEST_F(SoundFacadeTest, ExclusiveSoundsReplaceEachOther) {
    ASSERT_EQ(InitSoundSystem(), 1);
    PlayExclusiveSound(301, 1.0f, 0.0f);
    int playing = 0;
    // A voice without a sample reports 0, so the sum counts the voices in use.
    for (int v = 1; v <= kDriverVoices; ++v)
        playing += TheSoundDriver().VoiceSample(v) != 0;
    EXPECT_EQ(playing, 1);
    SoundTestTime() += 10;
    UpdateSoundSystem();
    // Only 10 ms of the one-second swing have passed, so without the replacement two voices would
    // be busy now.
    PlayExclusiveSound(301, 1.0f, 0.0f);
    playing = 0;
    for (int v = 1; v <= kDriverVoices; ++v)
        playing += TheSoundDriver().VoiceSample(v) != 0;
    EXPECT_EQ(playing, 1) << "the first was stopped";
    StopExclusiveSound();
    StopAllSounds();
    // No frame runs between the stop calls and this check, so the voices must be free immediately.
    for (int v = 1; v <= kDriverVoices; ++v)
        EXPECT_EQ(TheSoundDriver().VoiceSample(v), 0);
}

TEST(MusicSets, EachSetPlaysItsOwnRowsInTurnAndRoundAgain) {
    SoundDriver driver(NullSoundOutput(), SoundTestClock);
    SoundManager manager(driver);
    SoundTable music(50, 1, false, false);
    // Handles as numbers keep the set's rows apart from the sound manager.
    const char* text = "1,101\n3,103\n25,125\n26,126\n50,150\n";
    // The third argument is false here, so the field after the row number is a handle and no name
    // comes before it.
    SoundTable numbered(50, 1, false, true);
    // Rows 25 and 26 sit on either side of the border between the two sets: the normal set ends
    // its round with 125 and the frontier set begins with 126.
    ASSERT_EQ(numbered.Load(text, std::strlen(text), manager), 5);

    MusicSetPlayer player;
    EXPECT_EQ(player.NextTrack(numbered), 0) << "no set chosen";
    player.Choose(MusicSet::kNormal);
    std::vector<std::int32_t> heard;
    // Four calls over three filled rows, so the last one wraps round to 101.
    for (int i = 0; i < 4; ++i)
        heard.push_back(player.NextTrack(numbered));
    EXPECT_EQ(heard, (std::vector<std::int32_t>{101, 103, 125, 101})) << "empty rows are passed over";
    // Choosing the set that is already chosen does not rewind it. The last track was 101, so 103
    // follows.
    player.Choose(MusicSet::kNormal);
    EXPECT_EQ(player.NextTrack(numbered), 103) << "the chosen set keeps its place";
    player.Choose(MusicSet::kFrontier);
    EXPECT_EQ(player.NextTrack(numbered), 126);
    EXPECT_EQ(player.NextTrack(numbered), 150);
    EXPECT_EQ(player.NextTrack(numbered), 126);
    player.Choose(MusicSet::kNormal);
    EXPECT_EQ(player.NextTrack(numbered), 101) << "another set starts from its first row";
    // music was never loaded, so the search has to give up after finding no filled row instead of
    // going round for ever.
    EXPECT_EQ(player.NextTrack(music), 0) << "a set without tracks";
}

TEST_F(SoundFacadeTest, AMusicSetStartsItsFirstTrackOnlyWhenNoMusicPlays) {
    // SetUp has only written files so far; InitSoundSystem reads them, so they can still be
    // replaced here.
    install_->Write("Sounds/Tessin_mp3s.csv", ",5,mp3_Title,theme.wav\n,6,mp3_Meadow,theme.wav\n,7,mp3_March,theme.wav\n");
    // Row 2 belongs to the normal set and row 30 to the frontier set, so each set has exactly one
    // track to start.
    install_->Write("Sounds/Tessin_music.csv", "2,mp3_Meadow\n30,mp3_March\n");
    ASSERT_EQ(InitSoundSystem(), 1);
    PlayMusicByName("mp3_Title", 1.0f, false);
    PlayFrontierMusicSet();
    EXPECT_TRUE(IsMusicPlaying("mp3_Title")) << "the music playing is not cut short";
    StopMusic();
    PlayNormalMusicSet();
    EXPECT_TRUE(IsMusicPlaying("mp3_Meadow"));
    StopMusic();
    PlayFrontierMusicSet();
    EXPECT_TRUE(IsMusicPlaying("mp3_March"));
}

// The zone's sounds come from the zone the player stands in, or the zone it
// borrows them from, in the folder family of the current zone.
TEST(SoundWorld, TheZoneSoundFolderFollowsThePlayersZoneAndTheCurrentZoneRecord) {
    // Static, so that the lambdas below can read them without capturing anything.
    static ZoneSoundFolder folder;
    static bool world;
    static bool player;
    static int proxy;
    SoundWorldHooks hooks;
    hooks.worldLoaded = [] { return world; };
    // Fills in the place and reports whether there is a player. zoneAtPoint knows only x = 2, so
    // an answer of 12 shows that the place was really handed on.
    hooks.playerPlace = [](SoundListenerPlace& place) {
        place.x = 2.0f;
        return player;
    };
    hooks.zoneAtPoint = [](float x, float) { return x == 2.0f ? 12 : 0; };
    // 0 means the zone lends from nobody and keeps its own number; 7 takes the place of 12.
    hooks.proxyZone = [](int zone) { return zone == 12 ? proxy : 0; };
    hooks.currentZoneFolder = [] { return folder; };
    SetSoundWorldHooks(hooks);
    struct Case {
        bool world, player;
        int proxy;
        ZoneSoundFolder folder;
        int zone;
        const char* dir;
    };
    // The zone number is padded to three characters with the sign included, so 12 gives "012" and
    // -1 gives "-01". Without a world or a player the zone is -1.
    for (const Case& c : {Case{true, true, 0, ZoneSoundFolder::kZones, 12, "zones/zone012/"},
                          Case{true, true, 7, ZoneSoundFolder::kZones, 7, "zones/zone007/"},
                          Case{true, true, 0, ZoneSoundFolder::kHousing, 12, "zirodova/zones/zone012/"},
                          Case{true, true, 0, ZoneSoundFolder::kMarchfall, 12, "marchfall/zones/zone012/"},
                          Case{true, true, 0, ZoneSoundFolder::kTutorial, 12, "tutorial/zones/zone012/"},
                          Case{false, true, 0, ZoneSoundFolder::kZones, -1, "zones/zone-01/"},
                          Case{true, false, 0, ZoneSoundFolder::kZones, -1, "zones/zone-01/"}}) {
        world = c.world;
        player = c.player;
        proxy = c.proxy;
        folder = c.folder;
        char dir[64];
        FormatZoneSoundDir(dir, sizeof(dir));
        EXPECT_EQ(GetSoundZoneId(), c.zone) << c.dir;
        EXPECT_STREQ(dir, c.dir);
    }
    // Replaces the lambdas with empty hooks, so later tests do not run into them.
    SetSoundWorldHooks(SoundWorldHooks{});
    EXPECT_EQ(GetSoundZoneId(), -1) << "without a world";
}

// A world session ends with its zone's sounds stopped: while the world is
// still there (the lost link's error screen) nothing loads or runs again,
// and the next world, even in the same zone, loads its sounds afresh.
TEST(ZoneSoundTracker, StoppedSoundsStaySilentUntilTheWorldIsLeft) {
    using Step = ZoneSoundTracker::Step;
    struct Frame {
        const char* what;
        bool world;
        int zone;
        Step step;
    };
    ZoneSoundTracker tracker;
    // Every call goes on with the same tracker, so each list starts in the state the previous one
    // left.
    auto run = [&tracker](const std::vector<Frame>& frames) {
        for (const Frame& f : frames)
            EXPECT_EQ(tracker.Frame(f.world, f.zone), f.step) << f.what;
    };
    // A change of zone asks for a load and staying put asks for a run. Going back to zone 1 loads
    // again, as only the zone of the last frame is remembered.
    run({{"front end", false, -1, Step::kSilent},
         {"entering zone 1", true, 1, Step::kLoad},
         {"walking in zone 1", true, 1, Step::kRun},
         {"crossing into zone 5", true, 5, Step::kLoad},
         {"back in zone 1", true, 1, Step::kLoad}});
    tracker.Stop();
    run({{"error screen, world still there", true, 1, Step::kSilent},
         {"error screen, next frame", true, 1, Step::kSilent},
         {"world torn down", false, -1, Step::kSilent}});
    // The frame without a world is what lifts the stop; the frames before it, still in zone 1, did
    // not.
    EXPECT_FALSE(tracker.Stopped());
    run({{"the same zone entered again", true, 1, Step::kLoad}, {"and walked in", true, 1, Step::kRun}});
    // The tracker is still in zone 1, where the next frame would otherwise be kRun.
    tracker.Reload();
    run({{"a forced reload", true, 1, Step::kLoad}});
}

}  // namespace
