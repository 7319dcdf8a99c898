/*
 * Checks how menu choices are looked up, turned into working values and written back to user.dat.
 * The tests lay settings files in a temporary folder, call the option functions and then compare
 * the loaded words or the text read back from the file. A lookup falls from user.dat to the
 * profile chosen by the adapter traits and then to menu.dat. The loaded words and the traits are
 * global, so the fixture resets both around each test.
 */
#include "game/state/settings/menu_options.h"

#include "game/state/settings/client_sleep_mode.h"
#include "tests/support/ini_read_back.h"
#include "tests/support/settings_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ReadBack(const SettingsFolder& folder, const std::string& keys) {
    return ReadIniBack(folder.UserFile("user.dat"), keys);
}

class MenuOptionStore : public ::testing::Test {
protected:
    void SetUp() override {
        MenuOptions() = MenuOptionWords{};
        SetAdapterTraits(AdapterTraits{});
    }
    void TearDown() override {
        MenuOptions() = MenuOptionWords{};
        SetAdapterTraits(AdapterTraits{});
    }
    SettingsFolder folder_;
};

TEST_F(MenuOptionStore, UserFileThenCardProfileThenMenuDat) {
    folder_.WriteInstallFile("menu.dat", "[water]\nitem2=0\nitem3=2\n[performance]\nitem3=5\n");
    folder_.WriteInstallFile("gf2.dat", "[water]\nitem2=1\n");
    folder_.WriteInstallFile("gf3.dat", "[water]\nitem2=2\n");
    folder_.WriteUserFile("user.dat", "[performance]\nitem3=12\n[shadows]\nitem2=1\n");
    // The default traits select gf2.dat, so its 1 hides the 0 in menu.dat; user.dat has no water
    // section to override either.
    EXPECT_EQ(GetMenuOption(kMenuWater, 2), 1);   // the profile before menu.dat
    EXPECT_EQ(GetMenuOption(kMenuWater, 3), 2);   // menu.dat alone
    EXPECT_EQ(GetMenuOption(kMenuWater, 1), 0);   // nowhere
    EXPECT_EQ(GetMenuOption(kMenuPerformance, 3), 12);
    LoadMenuOptions();
    const MenuOptionWords& words = MenuOptions();
    // The words hold the value behind a choice, not its index: water item 2 gives 256 for index 1
    // here, and 512 for index 0 in the round trip below.
    EXPECT_EQ(words.reflectionSize, 256);      // "Medium Quality Reflection"
    EXPECT_EQ(words.reflectionInterval, 10);   // "Seldom"
    EXPECT_EQ(words.figureClip, 0);            // index 12 of nine choices loads as choice 0
    EXPECT_EQ(words.shadowCasters, 0);         // index 1: "Only Player Casts Shadow"
    EXPECT_EQ(words.tree, 1);
    EXPECT_EQ(words.soundVolume, 10);

    // The profile is picked at each lookup, so the new traits bring in the 2 from gf3.dat without
    // another load.
    SetAdapterTraits(AdapterTraits{1u << 4, 0, 0});
    EXPECT_EQ(GetMenuOption(kMenuWater, 2), 2);
}

TEST_F(MenuOptionStore, OnlyThreeSkinsMayStay) {
    struct Case {
        const char* userDat;
        const char* stored;
    };
    // Loading also corrects the file: a missing entry and the refused 5 are both stored as 0,
    // while 7 and 4 are kept.
    const Case cases[] = {{"", "interface.item1=0"},
                          {"[interface]\nitem1=5\n", "interface.item1=0"},
                          {"[interface]\nitem1=7\n", "interface.item1=7"},
                          {"[interface]\nitem1=4\n", "interface.item1=4"}};
    for (const Case& c : cases) {
        folder_.WriteUserFile("user.dat", c.userDat);
        LoadMenuOptions();
        EXPECT_EQ(ReadBack(folder_, "interface.item1"), c.stored) << c.userDat;
    }
}

TEST_F(MenuOptionStore, ChosenItemsRoundTripThroughUserDat) {
    SetMenuOption(kMenuPerformance, kPerformanceSleepItem, 2);
    SetMenuOption(kMenuWater, kWaterReflectionQualityItem, 0);
    SetMenuOption(kMenuGame, 2, 1);
    SetMenuOption(42, 1, 3);  // no such section: nothing written
    EXPECT_EQ(ReadBack(folder_, "performance.item8,water.item2,game.item2"),
              "performance.item8=2 water.item2=0 game.item2=1");
    LoadMenuOptions();
    EXPECT_EQ(MenuOptions().sleepMode, 2);
    EXPECT_EQ(MenuOptions().reflectionSize, 512);
    EXPECT_EQ(MenuOptions().mouseLook, 2);
}

TEST_F(MenuOptionStore, TheSleepOptionLoadsWithTheMenusAndTheCommandStoresIt) {
    SetMenuOption(kMenuPerformance, kPerformanceSleepItem, 1);
    LoadMenuOptions();
    EXPECT_EQ(gClientSleepMode, kSleepInBackground);
    // The command changes the mode at once and also writes it to user.dat, so the next load keeps
    // it.
    SetClientSleepMode(kSleepNever);
    EXPECT_EQ(gClientSleepMode, kSleepNever);
    EXPECT_EQ(ReadBack(folder_, "performance.item8"), "performance.item8=2");
    SetClientSleepMode(3);
    EXPECT_EQ(gClientSleepMode, kSleepNever) << "not a mode";
    SetMenuOption(kMenuPerformance, kPerformanceSleepItem, 7);
    LoadMenuOptions();
    EXPECT_EQ(gClientSleepMode, kSleepWhenMinimised) << "a stored index beyond the choices selects the first";
}

TEST_F(MenuOptionStore, CardProfileFollowsTheAdapterQuirks) {
    struct Case {
        AdapterTraits traits;
        const char* profile;
    };
    // Bit 4 is tested before bit 6, so a card with both gets gf3.dat. With no bits set, the last
    // two numbers decide: 1 and 2 give gffx5200.dat, while 1 and 1 fall back to gf2.dat.
    const Case cases[] = {{{0, 0, 0}, "gf2.dat"},           {{1u << 4 | 1u << 6, 0, 0}, "gf3.dat"},
                          {{1u << 6, 0, 0}, "gffx5200.dat"}, {{1u << 9, 0, 0}, "gf4.dat"},
                          {{0, 1, 2}, "gffx5200.dat"},      {{0, 1, 1}, "gf2.dat"}};
    for (const Case& c : cases) {
        SetAdapterTraits(c.traits);
        EXPECT_STREQ(SelectCardProfile(), c.profile);
    }
}

TEST_F(MenuOptionStore, TheAccountIsSavedEncodedAndThePasswordNever) {
    // Each byte moves up by one, but 0xff stays as it is, since adding one would wrap it to a zero
    // byte.
    std::string encoded = "abc\xff";
    EncodeSavedField(encoded);
    EXPECT_EQ(encoded, "bcd\xff");
    EXPECT_EQ(DecodeSavedField("bcd"), "abc");

    folder_.WriteUserFile("user.dat", "[main]\naccount=old\npassword=tfdsfu\nsaveinfo=1\n");
    SaveLoginFields("abc", true);
    EXPECT_EQ(ReadBack(folder_, "main.account,main.password,main.saveinfo"),
              "main.account=bcd main.password= main.saveinfo=1");
    EXPECT_EQ(LoadSavedAccount(), "abc");
    // The raw text is searched as well, because reading the key back would not show an old value
    // left elsewhere in the file.
    EXPECT_EQ(folder_.ReadUserFile("user.dat").find("tfdsfu"), std::string::npos);

    // Without the save flag the account stored a moment ago is blanked too.
    SaveLoginFields("abc", false);
    EXPECT_EQ(ReadBack(folder_, "main.account,main.saveinfo"), "main.account= main.saveinfo=0");
}

}  // namespace
