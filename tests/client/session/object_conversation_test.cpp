#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/session/world_session.h"
#include "client/startup/player_links.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/play/player/player_combat.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/effects/timed_world_effects.h"
#include "game/world/doors/door_states.h"
#include "game/world/fade/distance_fade.h"
#include "tests/client/child_process.h"
#include "tests/client/net/standin_process.h"
#include "tests/client/session/world_connect.h"
#include "tests/client/session/world_install.h"
#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_messages.h"

namespace {

// An id given by the service, not a table index; FindObjectByServerId turns it into the object's
// index when the question arrives.
constexpr int kMountServerId = 0x0200;
constexpr int kKeep = 7;

// What the client held when the service's question arrived, near the end of
// the conversation; the player answers yes at once, as its click would.
struct Snapshot {
    int questions = 0;
    std::string question;
    int textKind = 0;
    int own = 0;
    int mount = 0;
    int riddenBy = 0;
    int riderMountId = 0;
    int posture = 0;
    std::string mountName;
    // Counts the effect slots that hold group 87, so a marker attached twice shows up as 2.
    int markerGroups = 0;
    DoorStateCall door;
    bool keepKnown = false;
    int keepState = 0;
    bool fadeRegister = false;
};
Snapshot seen;

// Called by the client in place of the real dialog, while the zone is still loaded. It must read
// everything before it answers, because the session moves on once the answer is given.
void SnapshotAndAnswer(const char* text, int kind) {
    ++seen.questions;
    seen.question = text;
    seen.textKind = kind;
    const PlayerState* state = Session().records.state;
    const int own = state != nullptr ? state->ownObjectId : 0;
    const int mount = FindObjectByServerId(kMountServerId);
    seen.own = own;
    // If the mount link points at another object, that index is stored negated, so the later check
    // for a value above 0 fails and its message still shows which object was linked.
    seen.mount = PlayerMount().object == mount ? mount : -PlayerMount().object;
    seen.riddenBy = GetGameObject(mount).riderId;
    seen.riderMountId = GetGameObject(own).mountId;
    seen.posture = GetGameObject(own).posture;
    char name[kGameObjectNameSize] = {};
    GetGameObjectName(kObjectName, mount, name, sizeof name);
    seen.mountName = name;
    for (int slot = 0; slot < kEffectGroupSlots; ++slot) seen.markerGroups += AttachedEffectGroup(mount, slot) == 87;
    seen.door = LastDoorStateCall();
    // Slot 0 means the keep was not found; keepKnown then stays false and no entry is read.
    if (const int slot = FrontierKeepList().FindKeepById(kKeep)) {
        seen.keepKnown = true;
        seen.keepState = FrontierKeepList().Entry(slot).realm;
    }
    const TimedWorldEffectList* effects = TimedWorldEffectList::Get();
    // The null checks matter: two missing registers would compare equal and pass as a match.
    seen.fadeRegister = effects != nullptr && effects->GetRegister() != nullptr &&
                        GetDistanceFadeRegister() == effects->GetRegister();
    AnswerConfirmation(1);
}

// Prepares the globals that the session and the snapshot share, and clears the hooks again so that
// no later test calls into this one.
class ObjectConversation : public SessionTest {
protected:
    ObjectConversation() : SessionTest("ConversationMain") {}

    void SetUp() override {
        seen = Snapshot{};
        FrontierKeepList().RemoveAllKeeps();
        LastDoorStateCall() = DoorStateCall{};
        // A fatal failure in the base SetUp only returns from that function; this wrapper makes it
        // stop here as well.
        ASSERT_NO_FATAL_FAILURE(SessionTest::SetUp());
        ConnectPlayerHooks();
        ASSERT_TRUE(TimedWorldEffectList::Create());
        // Set after ConnectPlayerHooks, so whatever that call connects, this handler is the one in
        // place when the session starts.
        Dialogs().showHelpText = SnapshotAndAnswer;
    }

    void TearDown() override {
        TimedWorldEffectList::Destroy();
        Dialogs() = DialogHooks{};
        Service() = ServiceHooks{};
        Interface() = InterfaceHooks{};
        SetSystemLineSink(nullptr);
        ClearConfirmation();
        PlayerMount() = PlayerMountLink{};
        Combat() = PlayerCombat{};
        SessionTest::TearDown();
        // Done after the base teardown, so keeps it might still touch do not reach the next test.
        FrontierKeepList().RemoveAllKeeps();
    }
};

// The stand-in's scripted conversation (tools/standin_service/
// object_conversation.py) in a town zone that covers the whole world: the
// player rides a creature, sees it marked and renamed, a door opens, a keep
// changes and a question is answered. The service checks the two answers
// (leaving attack mode on mounting, and the question's answer) itself; a
// wrong or missing one leaves a failed wait in its log.
TEST_F(ObjectConversation, DoorsKeepsMountsPlatesEffectsAndDialogs) {
    TemporaryFolder folder;
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR +
                                "/tools/standin_service/object_conversation.py > " + folder.File("script.json");
    // The shell creates script.json even when the script fails, so the exit status is what tells a
    // good file from an empty or partial one.
    ASSERT_EQ(std::system(command.c_str()), 0);
    StandinProcess service(folder.Read("script.json"), 60.0);
    ASSERT_TRUE(service.Started());
    ConnectForTheWorld(service);
    WorldInstall install(
        "[region001]\nexpansion=2\n[zone001]\nenabled=1\nregion=1\ntype=1\nname=Town\n"
        "region_offset_x=0\nregion_offset_y=0\nwidth=128\nheight=128\n");
    install.WriteUserDat("[main]\ncameramode=0\npointermode=1\n");

    EXPECT_EQ(RunWorldSession(&state_), 1);
    // This 7 is the region the zone change leads to and has nothing to do with kKeep.
    EXPECT_EQ(Client().choice.currentRegion, 7) << "the zone change after the conversation ends the session";
    EXPECT_NE(install.DebugLogText().find("Wld World Initialized.\n"), std::string::npos);

    // Exactly one question is expected; a second would overwrite most of the snapshot and add to
    // its marker count, which would make the checks below misleading.
    EXPECT_EQ(seen.questions, 1);
    EXPECT_EQ(seen.question, "Will you help defend the keep?");
    EXPECT_EQ(seen.textKind, 1);
    EXPECT_GT(seen.mount, 0) << "the player rides the creature the service seated it on";
    EXPECT_GT(seen.own, 0);
    EXPECT_EQ(seen.riddenBy, seen.own);
    EXPECT_EQ(seen.riderMountId, seen.mount);
    EXPECT_EQ(seen.posture, kMountedPosture);
    EXPECT_EQ(seen.mountName, "Swift Mare");
    EXPECT_EQ(seen.markerGroups, 1) << "the map marker is an effect on the object";
    EXPECT_EQ(seen.door.doorId, 1002300);
    EXPECT_EQ(seen.door.state, 1);
    EXPECT_FLOAT_EQ(seen.door.speed, 0.5f);
    EXPECT_TRUE(seen.keepKnown);
    EXPECT_EQ(seen.keepState, 2);
    EXPECT_TRUE(seen.fadeRegister) << "the zone's fade register lives while the zone is loaded";
    // The list itself was created in SetUp and lives until TearDown, so it can still be asked;
    // just its register has gone.
    EXPECT_EQ(TimedWorldEffectList::Get()->GetRegister(), nullptr) << "and goes with the zone";

    bool failed = false;
    for (const auto& record : service.Log()) {
        const auto event = record.find("event");
        if (event != record.end() && event->second == "wait_failed") failed = true;
    }
    EXPECT_FALSE(failed) << "the service did not get the answers it waits for";
    // Keeps the two kinds of answer frame in the order they arrived. Comparing the whole list
    // catches a missing, repeated, reordered or altered answer, while frames with other codes are
    // ignored.
    std::vector<std::string> answers;
    for (const auto& frame : service.Frames("tcp")) {
        const std::string& code = frame.at("code");
        if (code == "116" || code == "130") answers.push_back(code + ":" + frame.at("payload"));
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"116:00010000", "130:00000bee00006401"}));
}

}  // namespace
