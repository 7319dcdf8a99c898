/*
 * Checks values the client settles before play: the version bytes, the player's reset records and
 * the world resolution. Each test fills shared state, calls one function and compares what it
 * wrote or returned. That state outlives a test, so each one puts back or clears what it changed.
 * The resolution test also writes a real options file into a temporary user folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "client/diagnostics/display_modes.h"
#include "client/main_loop/display_switch.h"
#include "client/main_loop/player_reset.h"
#include "client/state/client_version.h"
#include "client/state/display_settings.h"
#include "client/state/installed_content.h"
#include "game/state/player/player_session.h"
#include "tests/client/child_process.h"
#include "tests/client/content_levels.h"
#include "util/folders/data_folders.h"

namespace {

TEST(ClientVersionTest, TheContentByteFollowsTheInstalledContent) {
    struct Case {
        InstalledContentFlags flags;
        std::uint8_t content;
    };
    const ContentLevels levels = MakeContentLevels();
    const Case cases[] = {{levels.quendral, 0x36},
                          {levels.ashcrown, 0x35},
                          {levels.zoneSetBMissing, 0x33},
                          {levels.base, 0x34},
                          {levels.zoneSetAMissing, 0x32}};
    // The version bytes are shared by the whole process, so they are kept here and put back after
    // the loop.
    const std::array<std::uint8_t, 4> saved = ClientVersion();
    for (const Case& c : cases) {
        InstalledContent() = c.flags;
        SetClientVersion();
        EXPECT_EQ(ClientVersion()[0], c.content);
        // Bytes 1 to 3 are the same for each content level; only byte 0 varies.
        EXPECT_EQ(ClientVersion()[1], 1);
        EXPECT_EQ(ClientVersion()[2], 8);
        EXPECT_EQ(ClientVersion()[3], 8);
    }
    InstalledContent() = InstalledContentFlags{};
    ClientVersion() = saved;
}

TEST(PlayerResetTest, DefaultsOfThePlayersRecords) {
    PlayerRecords& records = Session().records;
    // The session holds only pointers, so the records must exist before the reset writes through
    // them. The empty parentheses zero the stats.
    records.stats = new std::int32_t[kPlayerStatCount]();
    records.state = new PlayerState();
    records.name = new PlayerNameRecord();
    records.control = new PlayerControlRecord();
    // Values that differ from the defaults are planted here and below, so the checks can tell a
    // field that was reset from one that was left alone.
    records.control->counters[1] = 5;
    records.control->motionRates[0] = 500;
    records.motion = new PlayerMotion();
    records.motion->speedPercent = 0;
    records.motion->maxSpeed = 0;
    records.motion->maxTurnRate = 0;
    records.motion->stateWords[4] = 7;
    SetPlayerStat(121, 3);
    SetPlayerStat(118, 99);
    records.state->ownObjectId = 12;
    ResetPlayerState(records.state);
    EXPECT_STREQ(records.name->name, "noname");
    EXPECT_FLOAT_EQ(records.state->collisionHeight, 68.0f);
    EXPECT_FLOAT_EQ(records.state->collisionRadius2, 40.0f);
    EXPECT_EQ(records.state->modeWord, 4);
    EXPECT_EQ(records.state->ownObjectId, 0);
    EXPECT_EQ(records.state->rangeLow2, -80);
    EXPECT_EQ(GetPlayerStat(0), 15);
    EXPECT_EQ(GetPlayerStat(108), 10000);
    EXPECT_EQ(GetPlayerStat(111), 100);
    EXPECT_EQ(GetPlayerStat(121), 0);
    EXPECT_EQ(GetPlayerStat(118), 99);  // not one of the reset entries
    EXPECT_EQ(GetPlayerStat(500), 0);
    EXPECT_EQ(records.control->counters[1], 0);
    // The reset clears the counters of this record but keeps its motion rates.
    EXPECT_EQ(records.control->motionRates[0], 500);
    // The speed defaults are the limits; the player stays at rest.
    EXPECT_EQ(records.motion->speedPercent, 100);
    EXPECT_EQ(records.motion->maxSpeed, 85);
    EXPECT_EQ(records.motion->maxTurnRate, 1500);
    EXPECT_EQ(records.motion->stateWords[4], 0);
    EXPECT_EQ(records.motion->speed1, 0.0f);
    EXPECT_EQ(records.motion->speed2, 0.0f);
    EXPECT_EQ(records.motion->speed3, 0.0f);
    delete records.motion;
    delete[] records.stats;
    delete records.state;
    delete records.name;
    delete records.control;
    // The records are freed, so the session's pointers to them are cleared as well.
    records = PlayerRecords{};
}

TEST(DisplaySwitchTest, TheWorldResolutionComesFromTheOptionsFittedToTheModes) {
    TemporaryFolder folder;
    // Both folders are the temporary one, so the options are read from the file written in the
    // loop.
    SetUserFolders(folder.Path().c_str(), folder.Path().c_str());
    // The sizes offered are 800 by 600, 1024 by 768 and 1280 by 1024; each expected result below
    // is one of them.
    DisplayModes() = {{800, 600, kModeDepth32}, {1024, 768, kModeDepth32}, {1280, 1024, kModeDepth32}};
    struct Case {
        const char* userDat;
        int width;
        int height;
    };
    // Empty options give 1024 by 768, and a size that is not offered falls back to one that is.
    // When [main] holds both width and height, the result is that size. A width of 1100 alone ends
    // at 1024 by 768.
    const Case cases[] = {
        {"", 1024, 768},
        {"[resolution]\nitem1=1\n", 800, 600},
        {"[resolution]\nitem1=4\n", 1280, 1024},
        {"[resolution]\nitem1=5\n", 1280, 1024},  // 1600 by 1200 is not offered
        {"[resolution]\nitem1=2\n[main]\nscreen_width=1280\nscreen_height=1024\n", 1280, 1024},
        {"[main]\nscreen_width=1100\n", 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userDat);
        // The file is replaced for each case, so the options have to be read again on each call.
        folder.Write("user.dat", c.userDat);
        int width = 0;
        int height = 0;
        GetWorldResolution(&width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
    // The mode list is shared and would otherwise reach later tests.
    DisplayModes().clear();
}

}  // namespace
