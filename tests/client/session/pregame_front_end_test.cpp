// The front end's own work beside its screens: a pass over the front-end step
// takes the stored mouse and display choices, and deleting a character
// removes its layout file where the layouts live.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "client/main_loop/command_line.h"
#include "client/session/pregame/creation_loop.h"
#include "client/session/pregame/front_end.h"
#include "client/state/client_state.h"
#include "client/state/service_flags.h"
#include "game/play/input/mouse_input.h"
#include "game/state/settings/menu_options.h"
#include "game/world/update/world_frame.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/support/settings_folder.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

class FrontEndPass : public ::testing::Test {
protected:
    void TearDown() override {
        LoginAccepted = 0;
        CurrentRealm = 0;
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
    LoginAccepted = 1;
    CurrentRealm = 0;
    CommandLineLogin.present = 1;
    std::strcpy(CommandLineLogin.accountName, "demo");
    CommandLineLogin.realm = 2;
    MouseInput::lookMode = 0;
    MouseInput::sensitivity = 0;
    WorldFrame().maximumFarDistance = 20000;

    EXPECT_EQ(RunFrontEndStep(), 0);
    EXPECT_EQ(CurrentRealm, 2);
    EXPECT_EQ(MouseInput::captureMode, 0);
    EXPECT_EQ(MouseInput::lookMode, 2);
    EXPECT_EQ(MouseInput::sensitivity, 2);
    EXPECT_EQ(WorldFrame().maximumFarDistance, 8000);
}

class CharacterDeletion : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ClearCharacterSlots();
        CurrentRealm = 1;
    }
    void TearDown() override {
        ClearCharacterSlots();
        CurrentRealm = 0;
        ProtocolTest::TearDown();
    }
    void Name(int slot, const char* name) {
        std::strcpy(CharacterSlots[slot].name, name);
        SlotStatusTable[slot].status = 2;
    }
    void Write(const std::string& path) { std::ofstream(path) << "[Window]\n"; }
    SettingsFolder folder_;
};

// The layout file goes from the user folder, not from the working folder;
// a name that is not letters alone names no file.
TEST_F(CharacterDeletion, RemovesTheLayoutFileFromTheUserFolderOnly) {
    Name(3, "Hero");
    Write(folder_.UserFile("Hero.ini"));
    Write(folder_.InstallFile("Hero.ini"));
    DeleteCharacter(3);
    EXPECT_FALSE(Exists(folder_.UserFile("Hero.ini")));
    EXPECT_TRUE(Exists(folder_.InstallFile("Hero.ini")));
    EXPECT_EQ(CharacterSlots[3].name[0], '\0');
    EXPECT_EQ(SlotStatusTable[3].status, 0);
    auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].code, 192);
    EXPECT_STREQ(reinterpret_cast<const char*>(frames[0].payload.data()), "hero");
    EXPECT_EQ(frames[1].code, 255);

    Name(4, "..Hero");
    Write(folder_.UserFile("..Hero.ini"));
    DeleteCharacter(4);
    EXPECT_TRUE(Exists(folder_.UserFile("..Hero.ini")));
}

}  // namespace
