// The front end's own work beside its screens: a pass over the front-end step
// takes the stored mouse and display choices; the slot changes store a new
// character, send only real customisations and, deleting a character,
// remove its layout file where the layouts live; the quick login finds its
// character, the slot file follows the service's list and an empty offline
// slot loads the local-mode figure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "client/main_loop/command_line.h"
#include "client/session/pregame/creation_loop.h"
#include "client/session/pregame/front_end.h"
#include "client/session/pregame/front_end_frame.h"
#include "client/net/link_settings.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/play/input/mouse_input.h"
#include "game/state/player/player_records.h"
#include "game/state/settings/menu_options.h"
#include "game/world/update/world_frame.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/support/settings_folder.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/slots/slot_appearance.h"

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

class FrontEndPass : public ::testing::Test {
protected:
    void TearDown() override {
        Replies().login.loginAccepted = 0;
        Client().choice.currentRealm = 0;
        CommandLineLogin = CommandLineLoginFields{};
        MouseInput::SetCaptureMode(1);
        MouseInput::lookMode = 0;
        MouseInput::sensitivity = 0;
        MenuOptions() = MenuOptionWords{};
        WorldFrame().maximumFarDistance = 20000;
    }
    SettingsFolder folder_;
};

// A connected pass that only takes the command line's realm still applies
// the stored choices: capture off, reversed mouse look, low sensitivity and
// the near clip plane.
TEST_F(FrontEndPass, TakesTheStoredMouseChoicesAndSettings) {
    folder_.WriteUserFile("user.dat", "[game]\nitem1=1\nitem2=1\nitem3=2\n[performance]\nitem1=2\n");
    Replies().login.loginAccepted = 1;
    Client().choice.currentRealm = 0;
    CommandLineLogin.present = 1;
    std::strcpy(CommandLineLogin.accountName, "demo");
    CommandLineLogin.realm = 2;
    MouseInput::lookMode = 0;
    MouseInput::sensitivity = 0;
    WorldFrame().maximumFarDistance = 20000;

    EXPECT_EQ(RunFrontEndStep(), 0);
    EXPECT_EQ(Client().choice.currentRealm, 2);
    EXPECT_EQ(MouseInput::captureMode, 0);
    EXPECT_EQ(MouseInput::lookMode, 2);
    EXPECT_EQ(MouseInput::sensitivity, 2);
    EXPECT_EQ(WorldFrame().maximumFarDistance, 8000);
    // The pass leaves user.dat readable by its owner only.
    struct stat info {};
    ASSERT_EQ(stat(folder_.UserFile("user.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

class SlotChanges : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ClearCharacterSlots();
        Client().choice.currentRealm = 1;
    }
    void TearDown() override {
        ClearCharacterSlots();
        Client().choice.currentRealm = 0;
        ProtocolTest::TearDown();
    }
    void Name(int slot, const char* name) {
        std::strcpy(CharacterSlots[slot].name, name);
        Client().choice.slots[slot].status = 2;
    }
    void Write(const std::string& path) { std::ofstream(path) << "[Window]\n"; }
    SettingsFolder folder_;
};

// The layout file goes from the user folder, not from the working folder;
// a name that is not letters alone names no file.
TEST_F(SlotChanges, RemovesTheLayoutFileFromTheUserFolderOnly) {
    Name(3, "Hero");
    Write(folder_.UserFile("Hero.ini"));
    Write(folder_.InstallFile("Hero.ini"));
    DeleteCharacter(3);
    EXPECT_FALSE(Exists(folder_.UserFile("Hero.ini")));
    EXPECT_TRUE(Exists(folder_.InstallFile("Hero.ini")));
    EXPECT_EQ(CharacterSlots[3].name[0], '\0');
    EXPECT_EQ(Client().choice.slots[3].status, 0);
    auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].code, 192);
    EXPECT_STREQ(reinterpret_cast<const char*>(frames[0].payload.data()), "hero");
    EXPECT_EQ(frames[1].code, 255);

    Name(4, "..Hero");
    Write(folder_.UserFile("..Hero.ini"));
    DeleteCharacter(4);
    EXPECT_TRUE(Exists(folder_.UserFile("..Hero.ini")));
    TakeSentFrames();

    // A slot without a name still tells the service, with an empty name.
    Write(folder_.UserFile(".ini"));
    DeleteCharacter(5);
    frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].code, 192);
    EXPECT_EQ(frames[0].payload[0], 0);
    EXPECT_TRUE(Exists(folder_.UserFile(".ini")));
}

// The creation result as the creation screen hands it over: the typed name,
// the stats, class 21 of race 1 (gender index 1), size 2, model row 3.
unsigned char (&Result(const char* name))[kCreationResultSize] {
    static unsigned char result[kCreationResultSize];
    std::fill(std::begin(result), std::end(result), 0);
    std::strcpy(reinterpret_cast<char*>(result), name);
    for (int i = 0; i < 8; ++i) result[64 + i] = static_cast<unsigned char>(60 + i);
    result[72] = 21;
    result[73] = 1;
    result[74] = 1;
    result[75] = 2;
    result[76] = 3;
    result[77] = 3;
    result[78] = 1;
    return result;
}

TEST_F(SlotChanges, ANewCharacterKeepsTheLettersOfItsNameAndTellsTheService) {
    StoreNewCharacter(Result("Ro b3ert"), 2);
    const CharacterSlotRecord& record = CharacterSlots[2];
    EXPECT_STREQ(record.name, "Robert");
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.classId, 21);
    EXPECT_EQ(record.gender, 0);
    EXPECT_EQ(record.model, 33) << "the third model of the first race's row";
    EXPECT_EQ(record.modelValueB, 2);
    EXPECT_EQ(record.region, 1);
    EXPECT_EQ(record.realm, 1);
    EXPECT_EQ(record.statBytes[7], 67);
    EXPECT_EQ(Client().choice.slots[2].status, 2);
    auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].code, 205);
    EXPECT_STREQ(reinterpret_cast<const char*>(frames[0].payload.data()), "robert");
    EXPECT_EQ(frames[1].code, 255);

    // The last row of race 21 with the second gender: an empty table entry.
    unsigned char (&last)[kCreationResultSize] = Result("Vale");
    last[73] = 21;
    last[74] = 2;
    last[77] = 12;
    last[78] = 2;
    StoreNewCharacter(last, 3);
    EXPECT_EQ(CharacterSlots[3].model, 0);
    EXPECT_EQ(CharacterSlots[3].region, 27) << "the tutorial's region";
}

TEST_F(SlotChanges, OnlyACustomisationThatChangesTheLooksIsSent) {
    Name(1, "Hero");
    CharacterSlotRecord& record = CharacterSlots[1];
    record.flagA = 1;
    record.model = 33;
    record.savedModel = 33;
    for (int i = 0; i < kAppearanceA; ++i) record.savedA[i] = static_cast<std::int16_t>(SlotAppearanceA(record, i));
    for (int i = 0; i < kAppearanceB; ++i) record.savedB[i] = static_cast<std::int16_t>(SlotAppearanceB(record, i));
    PrepareSlotsForPlay();
    EXPECT_EQ(record.flagA, 1);
    EXPECT_TRUE(TakeSentFrames().empty());
    record.model = 34;
    PrepareSlotsForPlay();
    EXPECT_EQ(record.flagA, 2);
    auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 255);
}

// The quick login finds the command line's character in the realm's named
// slots whatever its case; while slots are unknown it waits, and when all
// ten are known without it the quit is asked for.
TEST_F(SlotChanges, QuickLoginLooksUpTheRealmsNamedSlots) {
    Client().choice.currentRealm = 2;
    Name(12, "Hero");
    Name(3, "Rowan");
    EXPECT_EQ(FindSlotByName("hERO"), 13);
    EXPECT_EQ(FindSlotByName("Rowan"), 0) << "a character of another realm";
    EXPECT_EQ(Client().run.quitRequested, 0) << "slots still unknown";
    for (int slot = 10; slot < 20; ++slot) {
        if (slot != 12) Client().choice.slots[slot].status = 0;
    }
    EXPECT_EQ(FindSlotByName("Rowan"), 0);
    EXPECT_EQ(Client().run.quitRequested, 1);
    Client().run.quitRequested = 0;
}

// Online, the realm's records go to char.bin once all ten statuses are
// known; a slot still unknown holds the file back.
TEST_F(SlotChanges, TheSlotFileIsWrittenOnceTheRealmIsKnown) {
    const std::int32_t mode = ConnectionMode;
    ConnectionMode = kConnectionOnline;
    for (int slot = 0; slot < 9; ++slot) Client().choice.slots[slot].status = 0;
    Name(0, "Hero");
    BuildSlotSummaries(1);
    BuildSlotSummaries(0);
    EXPECT_FALSE(Exists(folder_.UserFile("char.bin")));
    Client().choice.slots[9].status = 0;
    BuildSlotSummaries(0);
    struct stat info {};
    ASSERT_EQ(stat(folder_.UserFile("char.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 3800);
    ConnectionMode = mode;
}

// Offline, the slot file's characters and every other named record count as
// present.
TEST_F(SlotChanges, OfflineTheNamedRecordsOfEveryRealmArePresent) {
    const std::int32_t mode = ConnectionMode;
    ConnectionMode = kConnectionOffline;
    std::strcpy(CharacterSlots[25].name, "Far");
    BuildSlotSummaries(1);
    BuildSlotSummaries(0);
    EXPECT_EQ(Client().choice.slots[25].status, 2);
    EXPECT_EQ(Client().choice.slots[0].status, -1);
    ConnectionMode = mode;
}

// Offline, a slot without a character loads the local-mode figure: "NoName",
// model 14, race 1, gender 0, level 1.
TEST_F(SlotChanges, AnEmptyOfflineSlotLoadsTheLocalModeFigure) {
    const std::int32_t mode = ConnectionMode;
    ConnectionMode = kConnectionOffline;
    CharacterSlots[4].race = 3;
    CharacterSlots[4].gender = 1;
    LoadCharacterSlot(4);
    EXPECT_STREQ(names_.name, "NoName");
    EXPECT_EQ(state_.modelRow, 14);
    EXPECT_EQ(GetPlayerStat(155), 1);
    EXPECT_EQ(GetPlayerStat(156), 0);
    EXPECT_EQ(GetPlayerStat(0), 1) << "level 0 loads as 1";
    ConnectionMode = mode;
}

// An online slot that was sent loads its name and its location and second
// texts into the player's identity, each whole at its longest.
TEST_F(SlotChanges, ASentSlotLoadsItsTexts) {
    const std::int32_t mode = ConnectionMode;
    ConnectionMode = kConnectionOnline;
    CharacterSlotRecord& record = CharacterSlots[2];
    std::strcpy(record.name, "Hero");
    std::memset(record.zoneName, 'z', sizeof record.zoneName - 1);
    record.zoneName[sizeof record.zoneName - 1] = '\0';
    std::memcpy(record.secondText, "Seventh", 8);
    record.model = 14;
    Client().choice.slots[2].status = 2;
    LoadCharacterSlot(2);
    EXPECT_STREQ(names_.name, "Hero");
    EXPECT_EQ(std::string(names_.location), std::string(sizeof record.zoneName - 1, 'z'));
    EXPECT_STREQ(names_.secondText, "Seventh");
    ConnectionMode = mode;
}

}  // namespace
