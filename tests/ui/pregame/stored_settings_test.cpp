// The settings appliers: each choice reaches the value the frame reads and
// the sound driver, and the options menus get the choices back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/state/settings/menu_options.h"
#include "game/world/update/world_frame.h"
#include "sound/system/sound_system.h"
#include "tests/support/settings_folder.h"
#include "tests/support/sound_install.h"
#include "ui/pregame/settings/stored_settings.h"

namespace {

// Each test changes settings that are global to the program, so the fixture puts back the levels
// and the clip plane afterwards. The sound files are made only by tests that call StartSound; in
// the others install_ stays null.
class StoredSettings : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The sound system is shut down before its installation goes away, so it never outlives
        // the files it was started on.
        ShutdownSoundSystem();
        install_.reset();
        for (int i = 0; i < 4; ++i) SetLevel(i, 10);
        SetClipPlane(2);
    }

    // Effects, music, ambient sounds, ambient music.
    static void SetLevel(int iKind, int iLevel)
    {
        // The kinds have the same order here, in GetLevel and in the sound menu, where kind i is
        // item i + 1. Changing one order alone would make the tests compare different settings.
        void (*const apfnSet[])(int) = {SetSoundsLevel, SetMusicLevel, SetAmbientSoundsLevel, SetAmbientMusicLevel};
        apfnSet[iKind](iLevel);
    }
    static int GetLevel(int iKind)
    {
        int (*const apfnGet[])() = {GetSoundsLevel, GetMusicLevel, GetAmbientSoundsLevel, GetAmbientMusicLevel};
        return apfnGet[iKind]();
    }

    // A started sound system with one effect (creature row 3, column 4) and
    // one music track.
    void StartSound()
    {
        // The files must all be written before InitSoundSystem. A failed assertion at the end
        // returns only from this helper, and the calling test goes on.
        install_ = std::make_unique<SoundInstall>();
        install_->Write("Sounds/Tessin_sounds.csv", ",0,cry,cry.wav,1.0,1.0,C,0,0,5000\n");
        install_->Write("Sounds/Tessin_mp3s.csv", ",5,mp3_Title,one.wav\n");
        for (const char* file : {"groups", "queues", "loops", "weapons"})
            install_->Write(std::string("Sounds/Tessin_") + file + ".csv", "");
        // The sound name is the seventh field. Column 4 counts from zero after the row number and
        // the name, so it is field 2 + 4.
        install_->Write("Sounds/Tessin_creatures.csv", "3,Man,,,,,cry\n");
        for (const char* wav : {"Sounds/cry.wav", "Sounds/one.wav"})
            install_->WriteTone(wav, 22050, 22050, 440.0);
        // The null output and the test clock take the place of a sound device and real time.
        ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
        ASSERT_EQ(InitSoundSystem(), 1);
    }

    std::unique_ptr<SoundInstall> install_;
};

TEST_F(StoredSettings, ShadowCastersClipPlaneAndFigureClipReachTheFrameValues)
{
    // Each pair is a choice and the value expected from it. Choices outside 0 to 4 end as 4.
    const int aiCasters[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 4}, {-1, 4}};
    for (const auto& aiCase : aiCasters) {
        SetShadowCasters(aiCase[0]);
        EXPECT_EQ(MenuOptions().shadowCasters, aiCase[1]) << aiCase[0];
        EXPECT_EQ(GetShadowCasters(), aiCase[1]) << aiCase[0];
    }
    const int aiClips[][2] = {{0, 8000}, {1, 12000}, {2, 20000}};
    for (const auto& aiCase : aiClips) {
        SetClipPlane(aiCase[0]);
        EXPECT_EQ(WorldFrame().maximumFarDistance, aiCase[1]) << aiCase[0];
        EXPECT_EQ(GetClipPlane(), aiCase[0]);
    }
    // The loop ended on choice 2, so 20000 is still in place when the two invalid choices arrive.
    SetClipPlane(3);
    SetClipPlane(-1);
    EXPECT_EQ(WorldFrame().maximumFarDistance, 20000) << "other choices leave the distance";
    // The figure clip is rounded down to a multiple of four: 3 gives 0 and 7 gives 4.
    const int aiFigureClips[][2] = {{0, 0}, {3, 0}, {4, 4}, {7, 4}, {8, 8}};
    for (const auto& aiCase : aiFigureClips) {
        SetFigureClip(aiCase[0]);
        EXPECT_EQ(MenuOptions().figureClip, aiCase[1]) << aiCase[0];
    }
    SetFigureClip(9);
    EXPECT_EQ(GetFigureClip(), 8);
}

TEST_F(StoredSettings, LevelsSetTheDriverVolumesAndZeroSwitchesOff)
{
    // The sound system is not started here; the driver takes its volumes all the same. A level is
    // in tenths, so 7 becomes 0.7.
    SoundDriver& kDriver = TheSoundDriver();
    SetSoundsLevel(7);
    EXPECT_FLOAT_EQ(kDriver.CategoryVolume(kCategoryEffects), 0.7f);
    SetMusicLevel(3);
    EXPECT_FLOAT_EQ(kDriver.MusicVolume(), 0.3f);
    // Level 12 is limited to 10, both in the volume of 1.0 and in the level read back.
    SetAmbientSoundsLevel(12);
    EXPECT_FLOAT_EQ(kDriver.CategoryVolume(kCategoryAmbient), 1.0f);
    SetAmbientMusicLevel(0);
    EXPECT_FALSE(kDriver.CategoryEnabled(kCategoryAmbientMusic));
    EXPECT_EQ(GetSoundsLevel(), 7);
    EXPECT_EQ(GetMusicLevel(), 3);
    EXPECT_EQ(GetAmbientSoundsLevel(), 10);
    EXPECT_EQ(GetAmbientMusicLevel(), 0);
    // Going to 0 and back to 5 shows that switching a kind off does not stop its level from being
    // set again.
    for (int i = 0; i < 4; ++i) {
        SetLevel(i, 0);
        EXPECT_EQ(GetLevel(i), 0) << i;
        SetLevel(i, 5);
        EXPECT_EQ(GetLevel(i), 5) << i;
    }
}

TEST_F(StoredSettings, LevelZeroStopsWhatPlays)
{
    StartSound();
    PlayCreatureSound(3, 4, 0);
    PlayMusicByName("mp3_Title", 1.0f, true);
    // Both sounds must be running first, or the checks for silence below would prove nothing.
    ASSERT_EQ(PlayingSoundVoices(), 1);
    ASSERT_TRUE(IsMusicPlaying("mp3_Title"));
    SetSoundsLevel(0);
    SetMusicLevel(0);
    EXPECT_EQ(PlayingSoundVoices(), 0);
    EXPECT_FALSE(IsMusicPlaying("mp3_Title"));
    PlayMusicByName("mp3_Title", 1.0f, true);
    EXPECT_FALSE(IsMusicPlaying("mp3_Title")) << "music stays off at level 0";
    // The track is asked for again after the level rises, so the test does not depend on the
    // refused request being remembered.
    SetMusicLevel(4);
    PlayMusicByName("mp3_Title", 1.0f, true);
    EXPECT_TRUE(IsMusicPlaying("mp3_Title"));
}

TEST_F(StoredSettings, StartUpAppliesTheMenusAndTheMenusGetTheChoicesBack)
{
    SettingsFolder kFolder;
    // Sound items count down from full volume: level = 10 - item, so 2 gives 8 and 10 gives
    // silence. The figure clip of 5 is rounded down to 4.
    kFolder.WriteUserFile("user.dat", "[performance]\nitem1=1\nitem2=3\nitem3=5\n[shadows]\nitem2=4\n"
                                      "[sound]\nitem1=2\nitem2=10\nitem3=0\nitem4=6\n");
    LoadMenuOptions();
    ApplyStoredSettings();
    EXPECT_EQ(GetClipPlane(), 1);
    EXPECT_EQ(WorldFrame().maximumFarDistance, 12000);
    EXPECT_EQ(GetFigureClip(), 4);
    EXPECT_EQ(GetShadowCasters(), 4);
    EXPECT_EQ(GetSoundsLevel(), 8);
    EXPECT_EQ(GetMusicLevel(), 0);
    EXPECT_EQ(GetAmbientSoundsLevel(), 10);
    EXPECT_EQ(GetAmbientMusicLevel(), 4);

    SetClipPlane(0);
    SetShadowCasters(1);
    MenuOptions().figureLod = 2;
    WriteSettingsToMenus();
    // The clip plane item runs against the choice: choice 1 came from item 1, and choice 0 goes
    // back as item 2.
    EXPECT_EQ(GetMenuOption(kMenuPerformance, kPerformanceClipPlaneItem), 2);
    EXPECT_EQ(GetMenuOption(kMenuPerformance, kPerformanceFigureLodItem), 2);
    EXPECT_EQ(GetMenuOption(kMenuPerformance, kPerformanceFigureClipItem), 4);
    EXPECT_EQ(GetMenuOption(kMenuShadows, 2), 2);
    // These are the numbers from the file, since the sound levels convert back without loss.
    const int aiSoundItems[] = {2, 10, 0, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetMenuOption(kMenuSound, i + 1), aiSoundItems[i]) << i;
}

}  // namespace
