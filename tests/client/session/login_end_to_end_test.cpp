/*
 * Runs the client's log-in, world entry and world session against a scripted service process, then
 * checks the client's state, its debug log and the frames the service received. A test builds a
 * JSON script from Rule and Send, starts a StandinProcess with it, points the link at that process
 * and calls ConnectToService, followed by JoinWorld or RunWorldSession where it needs a world.
 * Much of the state is shared by the whole test program, which is why the fixture and the tests
 * reset flags, tables and pointers around their runs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/handlers/spells/spell_rows.h"
#include "client/handlers/stealth_state.h"
#include "client/main_loop/command_line.h"
#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/net/key_exchange.h"
#include "client/net/link_log.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/net/service_key_setting.h"
#include "client/net/socket_record.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/session/login_sequence.h"
#include "client/session/window_timers.h"
#include "client/session/world_session.h"
#include "client/state/client_state.h"
#include "client/state/client_version.h"
#include "client/state/object_lookups.h"
#include "client/state/pending_appearance.h"
#include "client/state/records/inventory_table.h"
#include "client/state/records/quest_journal.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "engine/start/ni_engine_start.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/effects/effect_instances.h"
#include "game/play/input/input_state.h"
#include "game/play/input/key_bindings.h"
#include "game/play/input/mouse_input.h"
#include "game/play/player/player_combat.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/log_hooks.h"
#include "game/state/records/game_records.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_set.h"
#include "platform/system/clock.h"
#include "platform/window/key_state.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_timer.h"
#include "tests/client/child_process.h"
#include "tests/client/net/link_reset.h"
#include "tests/client/net/link_window.h"
#include "tests/client/net/standin_process.h"
#include "tests/client/support/effect_stage.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/session/world_connect.h"
#include "tests/client/session/world_install.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/calls/ifm_quests.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/screens/login_fields.h"
#include "ui/pregame/screens/login_screen.h"
#include "util/time/clock.h"

namespace {

// Answers of the service: the log-in with an accepted account ("alice"),
// the session id 0x0102, the world endpoint and the join confirmation.
constexpr char kAccepted[] = "0101080805616c69636500000000";
// The id travels low byte first: the bytes 02 01 are read as 0x0102, the value the join test
// expects.
constexpr char kSessionId[] = "0201";
// The demo world's first creature, server id 300, "Wolf".
constexpr char kDemoCreature[] = "012c0000000000000000044c000007d00000000000000000000000000004576f6c6600";

// Returns the payload of code 177 as hex digits: two leading bytes, the name padded with zeros to
// 20 bytes, two ports as ten ASCII digits, and the host padded to 20 bytes. That makes 52 bytes,
// or 104 hex digits. With the default port the digits read 7000170001, and the first of them, '7',
// is written as 37.
std::string EndpointRecordHex(int udpPort = 70001) {
    std::string record = "0105";
    const std::string name = "world";
    for (int i = 0; i < 20; ++i) {
        char byte[3];
        // Past the end of the name the loop writes 00, so "world" is followed by 15 zero bytes.
        // The buffer holds two digits and the terminator, which is enough for plain ASCII
        // characters.
        std::snprintf(byte, sizeof(byte), "%02x", i < static_cast<int>(name.size()) ? name[static_cast<std::size_t>(i)] : 0);
        record += byte;
    }
    // Ten digits and the terminator fill this array exactly. %05d pads a short port, so 7001
    // becomes 07001, but a port above 99999 would take six places and push the second port out of
    // its field.
    char ports[11];
    std::snprintf(ports, sizeof(ports), "%05d%05d", udpPort, udpPort);
    for (const char* c = ports; *c != '\0'; ++c) {
        char byte[3];
        std::snprintf(byte, sizeof(byte), "%02x", *c);
        record += byte;
    }
    const std::string host = "127.0.0.1";
    for (int i = 0; i < 20; ++i) {
        char byte[3];
        std::snprintf(byte, sizeof(byte), "%02x", i < static_cast<int>(host.size()) ? host[static_cast<std::size_t>(i)] : 0);
        record += byte;
    }
    return record;
}

// Returns a JSON rule that has the service answer a TCP frame of the given code. The sends are
// pasted into the array as they stand, so several of them must already be joined by commas.
std::string Rule(int when, const std::string& sends) {
    return R"({"when": {"transport": "tcp", "code": )" + std::to_string(when) + R"(}, "send": [)" + sends + "]}";
}

// Returns one send step. The payload is placed in a JSON string without escaping, so it must be
// bare hex digits; an empty payload sends a message that has a code and no data.
std::string Send(int code, const std::string& hex) {
    return R"({"op": "send_tcp", "code": )" + std::to_string(code) + R"(, "payload": ")" + hex + R"("})";
}

// A service that lets the player into the world of region 1, runs the
// steps given once the entry is confirmed, then sends the zone change that
// ends the session and stays lingerMs longer. The character phase's request
// is answered by the session id, or by the sends given.
std::string WorldEntryScript(const std::string& inWorldSteps, int lingerMs,
                             const std::string& characterPhase = Send(40, kSessionId)) {
    // The rules answer requests while the steps wait, so the log-in, the character phase and code
    // 212 are all served before the steps get past code 232. The in-world steps are set between
    // two commas and therefore must hold at least one step. The closing code 183 carries 0007,
    // which is why a session run on this script ends with region 7 as the current one.
    return R"({"server_version": "34010808", "steps": [{"op": "wait_key"},
        {"op": "wait_tcp", "code": 232}, )" + Send(43, "") + R"(, {"op": "wait_tcp", "code": 43},
        {"op": "wait_tcp", "code": 191}, )" + Send(45, "") + ", " + inWorldSteps + ", " + Send(183, "0007") +
           R"(, {"op": "sleep", "ms": )" + std::to_string(lingerMs) + R"(}],
        "rules": [)" + Rule(167, Send(42, kAccepted)) + "," + Rule(16, characterPhase) + "," +
           Rule(212, Send(32, std::string(48, '0')) + "," + Send(33, "00")) + "," +
           R"({"when": {"transport": "udp", "code": 20}, "send": [)" +
           Send(47, "000000000000000000000000000000000000000000000000") + "]}]}";
}

// A service that accepts the log-in; with holdMs it stays that long after
// the key exchange.
std::string AcceptingService(int holdMs = 0) {
    // Without a hold the steps member is left out altogether. With one, the piece ends in a comma
    // because the rules follow it.
    const std::string steps = holdMs > 0 ? R"("steps": [{"op": "wait_key"}, {"op": "sleep", "ms": )" +
                                               std::to_string(holdMs) + "}], "
                                         : "";
    return R"({"server_version": "34010808", )" + steps + R"("rules": [)" + Rule(167, Send(42, kAccepted)) + "]}";
}

// The fixture gives each test a fresh set of log-in replies and holds the helpers that read the
// login screen, list the received codes and pump the link.
struct LoginEndToEnd : SessionTest {
    LoginEndToEnd() : SessionTest("SessionTestMain") {}

    void SetUp() override {
        // A fatal failure inside a called function ends only that function, so the macro is needed
        // to stop here when the base set-up fails.
        ASSERT_NO_FATAL_FAILURE(SessionTest::SetUp());
        PlaceWholeWorldZone();
        // These flags belong to shared state. One left at 1 by an earlier test, such as
        // sessionIdArrived, would look like an answer that had already come.
        for (std::int32_t* flag :
             {&Replies().login.loginRefusalReason, &Replies().login.keyExchangeRefusal,
              &Replies().login.sessionIdArrived, &Replies().login.code45Arrived, &Client().run.quitRequested}) {
            *flag = 0;
        }
        Client().run.quitMessageSeen = 0;
    }

    void TearDown() override {
        SessionTest::TearDown();
        // Cleared after the base tear-down, so a quit seen during that step does not reach the
        // next test either.
        Client().run.quitMessageSeen = 0;
    }

    // True when the login screen's loading text has that line.
    static bool ScreenShows(const std::string& line) {
        // The newlines put around both texts make this a match of whole lines, the first and last
        // included: "not Available." alone is not found in "Service not Available.".
        return ("\n" + Pregame_LoadingText() + "\n").find("\n" + line + "\n") != std::string::npos;
    }

    // The codes of the client's stream frames the service received, in order.
    static std::vector<std::string> TcpCodes(const StandinProcess& service) {
        std::vector<std::string> codes;
        for (const auto& frame : service.Frames("tcp")) {
            codes.push_back(frame.at("code"));
        }
        return codes;
    }

    // True when the codes hold the expected ones in this order (others may
    // lie between them).
    static bool InOrder(const std::vector<std::string>& codes, const std::vector<std::string>& expected) {
        // Walks the codes once and moves on in the expected list at each match. With 16, 212, 99,
        // 232 received and 16, 232 expected, next goes from 0 to 1 at 16 and to 2 at 232, so the
        // result is true. An expected code that comes too early is passed over and has to come
        // again later. An empty expected list gives true.
        std::size_t next = 0;
        for (const std::string& code : codes) {
            if (next < expected.size() && code == expected[next]) {
                ++next;
            }
        }
        return next == expected.size();
    }

    // Pumps the stream socket until done() or the time is up.
    static bool PumpUntil(bool (*done)(), int timeoutMs = 5000) {
        // GetTime counts in tenths of a millisecond, hence the factor 10: the default of 5000 ms
        // becomes 50000 ticks.
        const std::uint64_t end = GetTime() + static_cast<std::uint64_t>(timeoutMs) * 10;
        while (!done() && GetTime() < end) {
            ReceiveTcpPump(ServiceLink());
            Sleep(1);
        }
        // done() is asked once more, so a condition met by the last pump still counts when the
        // time is up. It is also called again after it has returned true, so it must keep giving
        // true from then on.
        return done();
    }

};

TEST_F(LoginEndToEnd, LogsInJoinsAndFollowsObjectsThatMove) {
    const std::string creature = "012c0000000000000000044c000007d00000000000000000000000000004576f6c6600";
    // Moves server id 300 (012c) to x 1200 (04b0), the value the wait below looks for.
    const std::string move = "0032000004b0000007d0000000000000012c000000000000";
    // The creature, its move and its removal are sent 300 ms apart. PumpUntil looks at the state
    // only between pumps, so messages arriving together could be handled in one pump and the moved
    // position would never be seen.
    const std::string script = R"({"server_version": "34010808", "steps": [{"op": "wait_key"},
        {"op": "wait_tcp", "code": 157}, {"op": "wait_tcp", "code": 191},
        {"op": "wait_tcp", "code": 172},
        )" + Send(218, creature) + R"(, {"op": "sleep", "ms": 300}, )" + Send(161, move) +
                               R"(, {"op": "sleep", "ms": 300}, )" + Send(162, "012c0001") + R"(,
        {"op": "sleep", "ms": 300}],
        "rules": [)" + Rule(167, Send(42, kAccepted)) + "," + Rule(16, Send(40, kSessionId)) + "," +
                               Rule(191, Send(177, EndpointRecordHex()) + "," + Send(45, "")) + "]}";
    StandinProcess service(script);
    ASSERT_TRUE(service.Started());
    PointLinkAt(service);

    EXPECT_EQ(ConnectToService(&state_, -1), 1);
    ASSERT_EQ(Replies().login.loginAccepted, 1);
    EXPECT_STREQ(names_.accountName, "alice");
    EXPECT_EQ(ConnectionMode, kConnectionOnline);

    // Joining uses the link that ConnectToService has just logged in. The script answers code 16
    // with the session id, and code 191 with the endpoint record and code 45.
    EXPECT_EQ(JoinWorld(&state_), 1);
    EXPECT_EQ(GetPlayerStat(kSessionIdStat), 0x0102);
    EXPECT_EQ(ServerEndpointTable()[1].firstPort, 70001 % 100000);
    EXPECT_STREQ(ServerEndpointTable()[1].host, "127.0.0.1");

    Client().run.gameState = kStateWorld;
    // PumpUntil takes a plain function pointer, so the lambda cannot capture and has to keep its
    // memory in statics. They are assigned again below because a static's initialiser runs only
    // once, even if the test is repeated in one process.
    static bool moved = false;
    static bool gone = false;
    moved = false;
    gone = false;
    ASSERT_TRUE(PumpUntil([] {
        const int wolf = FindObjectByServerId(300);
        if (wolf > 0 && GetGameObject(wolf).x == 1200.0f) {
            moved = true;
        }
        // The lookup also gives 0 before the creature has arrived, so its absence counts only
        // after the move was seen. Without moved the wait would end at its first check.
        gone = moved && wolf == 0;
        return gone;
    }));

    const auto frames = service.Frames("tcp");
    bool sawLogin = false;
    for (const auto& frame : frames) {
        if (frame.at("code") == "167") {
            sawLogin = true;
            // The service notes the form in which each frame came; the log-in has to arrive
            // enciphered.
            EXPECT_EQ(frame.at("form"), "cipher");
        }
    }
    EXPECT_TRUE(sawLogin);
}

// Each combat and presentation message once valid and once cut short: the
// client keeps running, applies the valid ones and answers entering combat
// with a full position report.
TEST_F(LoginEndToEnd, CombatAndPresentationMessagesValidAndTruncated) {
    const std::string creature = "012c0000000000000000044c000007d00000000000000000000000000004576f6c6600";
    // Pairs of message code and payload, sent in this order. The figures checked below can be read
    // from the hex: 000c is level 12, the closing 32 of code 188 is health 50, and the leading 50
    // and 5a of code 173 are 80 and 90.
    const std::vector<std::pair<int, std::string>> messages = {
        {76, "012c010100000000"},
        {238, "012c000c054775696c6404576f6c66"},
        {188, "012c012c000000000000030432"},
        {174, "03e70000"},
        {137, "03e70000"},
        {173, "505a0000020b0c"},
        {116, "01"},
    };
    std::string sends;
    for (const auto& [code, hex] : messages) {
        // The cut keeps half of the digits, rounded down to an even number so that no byte is
        // split. "505a0000020b0c" has 14 digits, half is 7, and 6 remain: "505a00". For "01"
        // nothing remains and the message goes out empty. The valid copy goes first here, so its
        // values must also survive the cut one.
        sends += Send(code, hex) + ", " + Send(code, hex.substr(0, hex.size() / 2 - (hex.size() / 2) % 2)) + ", ";
    }
    const std::string script = R"({"server_version": "34010808", "steps": [{"op": "wait_key"},
        {"op": "wait_tcp", "code": 157}, {"op": "wait_tcp", "code": 191},
        {"op": "wait_tcp", "code": 172},
        )" + Send(218, creature) + R"(, {"op": "sleep", "ms": 300}, )" + sends +
                               R"({"op": "wait_tcp", "code": 169, "timeout": 10}, {"op": "sleep", "ms": 300}],
        "rules": [)" + Rule(167, Send(42, kAccepted)) + "," + Rule(16, Send(40, kSessionId)) + "," +
                               Rule(191, Send(177, EndpointRecordHex()) + "," + Send(45, "")) + "]}";
    StandinProcess service(script);
    ASSERT_TRUE(service.Started());
    PointLinkAt(service);
    ASSERT_EQ(ConnectToService(&state_, -1), 1);
    ASSERT_EQ(JoinWorld(&state_), 1);
    PlayerMotion motion;
    // The session keeps a bare pointer to this local object, so the end of the test sets it back
    // to null before the object goes out of scope.
    Session().records.motion = &motion;
    state_.ownObjectId = CreateGameObject(kPlayerFigureKind);
    MarkGameObjectInUse(state_.ownObjectId);
    Combat() = PlayerCombat{};

    Client().run.gameState = kStateWorld;
    ASSERT_TRUE(PumpUntil([] { return Combat().inCombat == 1; }));
    const int wolf = FindObjectByServerId(300);
    ASSERT_GT(wolf, 0);
    EXPECT_EQ(GetGameObject(wolf).peaceful, 1);
    EXPECT_EQ(GetGameObject(wolf).level, 12);
    EXPECT_EQ(GetGameObject(wolf).health, 50);
    EXPECT_EQ(GetGameObject(state_.ownObjectId).health, 80);
    EXPECT_EQ(GetPlayerStat(109), 90);
    // The lambda cannot capture the local service, so a static pointer hands it over. It is
    // assigned on a line of its own so that a repeated test does not keep the address of an
    // earlier service.
    static const StandinProcess* running = nullptr;
    running = &service;
    EXPECT_TRUE(PumpUntil([] { return InOrder(TcpCodes(*running), {"169"}); }));
    Session().records.motion = nullptr;
}

// The refusals the protocol code writes to the debug log, by message code.
std::vector<int>& RefusedCodes() {
    // One list for the whole program, made at first use. KeepRefusals appends to it, so a test has
    // to clear it before it starts counting.
    static std::vector<int> codes;
    return codes;
}

void KeepRefusals(LinkLogTarget, const char* line) {
    int code = 0;
    // Both parts must match: "Server message 21 ignored" adds 21, while a line with the same start
    // but without " ignored" adds nothing, and neither does one without a number.
    if (std::sscanf(line, "Server message %d", &code) == 1 && std::strstr(line, " ignored") != nullptr) {
        RefusedCodes().push_back(code);
    }
}

// The game messages of the demo session (tools/standin_service), each once
// valid and once cut short: the client keeps running, refuses each cut
// message once, keeps what the valid ones carry and answers the teleport
// with a position report. The demo's first creature (server id 300) is
// shown first.
TEST_F(LoginEndToEnd, TheDemoSessionsMessagesValidAndTruncated) {
    TemporaryFolder folder;
    // The messages come from a Python script whose output the shell redirects into the temporary
    // folder. The exit status is checked first, so a failed run does not go on with an empty or
    // partial file.
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR +
                                "/tools/standin_service/demo_messages.py > " + folder.File("messages.json");
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string json = folder.Read("messages.json");
    std::string sends;
    // A small scan in place of a JSON parser. The search starts at index 1 to skip the outer
    // bracket, and each later bracket opens one pair. For [21, "0a0b"] atoi stops at the comma and
    // gives 21, and the text between the next two quotes is the payload. The cut below then keeps
    // "0a".
    for (std::size_t at = json.find("[", 1); at != std::string::npos; at = json.find("[", at + 1)) {
        const int code = std::atoi(json.c_str() + at + 1);
        const std::size_t start = json.find('"', at) + 1;
        const std::string hex = json.substr(start, json.find('"', start) - start);
        const std::string cut = hex.substr(0, hex.size() / 2 - (hex.size() / 2) % 2);
        // Here the cut copy goes first, so the state checked at the end is what the valid copy
        // left behind.
        sends += Send(code, cut) + ", " + Send(code, hex) + ", ";
    }
    const std::string script = R"({"server_version": "34010808", "steps": [{"op": "wait_key"},
        {"op": "wait_tcp", "code": 157}, {"op": "wait_tcp", "code": 191},
        {"op": "wait_tcp", "code": 172}, )" + Send(218, kDemoCreature) + ", " + sends + Send(134, "00") +
                               R"(, {"op": "sleep", "ms": 300}],
        "rules": [)" + Rule(167, Send(42, kAccepted)) + "," + Rule(16, Send(40, kSessionId)) + "," +
                               Rule(191, Send(177, EndpointRecordHex()) + "," + Send(45, "")) + "]}";
    StandinProcess service(script);
    ASSERT_TRUE(service.Started());
    PointLinkAt(service);
    ASSERT_EQ(ConnectToService(&state_, -1), 1);
    ASSERT_EQ(JoinWorld(&state_), 1);
    Inventory() = InventoryTable{};
    QuestJournal().entries[1] = QuestJournalEntry{};
    RecordedInterfaceQuestCalls() = InterfaceQuestCalls{};
    // The session ends at the search list's window: one a test before left
    // open would end it at once.
    RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
    EffectStage effects;
    effects.LoadTemplate(1);  // the effect the session puts at the player's feet
    // A world may still be open from an earlier test; one is opened only when there is none.
    if (WorldKind() == kNoWorld) effects.OpenWorld();
    PlayerMotion motion;
    // Starts away from 0, so the heading of 0 checked below shows that a message changed it.
    motion.heading = 1000;
    Session().records.motion = &motion;
    // Spell 2 of the visual as the demo tables give it: its impact and its
    // landing are effect template 1 (the effect the session also puts at the
    // player's feet), the landing 2 s after the impact.
    SpellRecordTable()[2].column[spell_column::kImpactWithoutTravel] = 1;
    SpellRecordTable()[2].column[spell_column::kLandingEffect] = 1;
    SpellEffectRecordTable()[1].column[effect_column::kModel] = 1;
    SpellEffectRecordTable()[1].column[effect_column::kDuration] = 1000;
    StealthFlag = 0;
    // The old refusals are dropped and the writer is set before the first pump; a refusal logged
    // earlier than that would be missing from the counts.
    RefusedCodes().clear();
    SetLinkLogWriter(KeepRefusals);

    Client().run.gameState = kStateWorld;
    const bool ended = PumpUntil([] { return RecordedInterfaceHighlightCalls().lastWindow == 11; });
    // The writer and both table rows are put back before the assertion on ended, which leaves the
    // test at once when it fails.
    SetLinkLogWriter(nullptr);
    SpellRecordTable()[2] = SpellRecord{};
    SpellEffectRecordTable()[1] = SpellEffectRecord{};
    ASSERT_TRUE(ended);
    // A count of exactly 1 proves two things for a code: the cut copy was refused, and the valid
    // copy was not. A count of 2 would mean that the valid one was turned down as well.
    for (const int code : {21, 249, 114, 115, 71, 4, 27, 219, 239, 78, 141, 227}) {
        EXPECT_EQ(std::count(RefusedCodes().begin(), RefusedCodes().end(), code), 1) << code;
    }
    const int creature = FindObjectByServerId(300);
    ASSERT_NE(creature, 0);
    EXPECT_EQ(GetGameObject(creature).heldItems[0], 7) << "the creature holds the sword";
    EXPECT_EQ(GetGameObject(creature).activeSlotB, 0) << "a creature holds what it carries";
    EXPECT_EQ(GetObjectLook(creature).worn[2].item, 300) << "the figure wears the tunic";
    EXPECT_EQ(GetObjectLook(creature).worn[2].colour, 0x110u);
    for (const GameObject::QueuedAction& queued : GetGameObject(creature).queuedActions) {
        EXPECT_FALSE(queued.delayMs != 0 && queued.kind == 1) << "the cast's loop ended with the cast";
    }
    EXPECT_EQ(GetGameObject(creature).castSounds[0], 0);
    EXPECT_EQ(CountEffects(), 1) << "one effect stands at the player's feet";
    const std::vector<TimedEffectView> landing = TimedEffectsOf(creature);
    EXPECT_TRUE(std::any_of(landing.begin(), landing.end(),
                            [](const TimedEffectView& e) { return e.effect == 1 && e.delayMs > 0; }))
        << "the spell's landing effect waits on the creature";
    EXPECT_EQ(GetGameObject(creature).monsterId, 1) << "the model change";
    EXPECT_EQ(GetGameObject(creature).scalePercent, 120);
    EXPECT_EQ(GetGameObject(creature).ridingHorse, 1) << "the creature rides";
    const int horse = static_cast<int>(GetGameObject(creature).horseId);
    ASSERT_NE(horse, 0);
    EXPECT_EQ(GetGameObject(horse).mountModel, 1u);
    EXPECT_EQ(StealthFlag, 1) << "the player is hidden";
    StealthFlag = 0;
    EXPECT_EQ(GetGameObject(creature).aimTargetId, creature) << "the siege aim";
    EXPECT_EQ(motion.heading, 0);
    // The teleport's position report may still be on its way when the pumping above ends, so the
    // link is pumped until the service has recorded it.
    static const StandinProcess* running = nullptr;
    running = &service;
    EXPECT_TRUE(PumpUntil([] { return InOrder(TcpCodes(*running), {"169"}); }));
    Session().records.motion = nullptr;
    EXPECT_STREQ(Inventory().inventory[40].name, "Bread");
    EXPECT_STREQ(Inventory().inventory[21].name, "Short Sword");
    EXPECT_STREQ(RecordedInterfaceQuestCalls().quest.title, "The Miller's Ring");
    ASSERT_TRUE(QuestJournal().entries[1].name);
    EXPECT_EQ(QuestJournal().entries[1].questLevel, 5);
    EXPECT_STREQ(Inventory().tradeItems[0].name, "") << "the trade was closed again";
    const InterfaceListCalls& lists = RecordedInterfaceListCalls();
    ASSERT_EQ(lists.interfaceListCount, 20) << "the player's trade skills, then empty entries";
    EXPECT_STREQ(lists.interfaceList[2].name, "Fletching");
    EXPECT_STREQ(lists.interfaceList[3].name, "");
    EXPECT_EQ(lists.interfaceList[2].id, 2);
    EXPECT_EQ(lists.interfaceList[2].value, 260);
    // The journal is shared, so the quest accepted here is removed again for the tests that
    // follow.
    QuestJournal().entries[1] = QuestJournalEntry{};
}

TEST_F(LoginEndToEnd, TheWorldSessionEntersRunsItsFramesAndEndsWithAZoneChange) {
    const std::string creature = "012c0000000000000000044c000007d00000000000000000000000000004576f6c6600";
    // The zone change comes 2.2 s after the first position report. A load
    // longer than a second ends the world's first second in its first frame,
    // so the count that must show frames is the next one, a second later;
    // the rest is room for slow frames on a busy machine.
    StandinProcess service(WorldEntryScript(R"({"op": "sleep", "ms": 300}, )" + Send(218, creature) +
                                            R"(, {"op": "wait_tcp", "code": 169}, {"op": "sleep", "ms": 2200})",
                                            3000));
    ASSERT_TRUE(service.Started());
    ConnectForTheWorld(service);
    // Region 1 is the region entered. Its section needs no zones, as the test looks at the course
    // of the session and not at terrain.
    WorldInstall install("[region001]\nentry_music=12\nexpansion=2\n");
    install.WriteUserDat("[main]\ncameramode=0\npointermode=1\n");

    // Runs the entry, the frames and the clean-up in one call and returns 1 once the zone change
    // has ended the session. What is checked below is therefore the state after the world was
    // taken down: the creature sent earlier can no longer be found.
    EXPECT_EQ(RunWorldSession(&state_), 1);
    EXPECT_EQ(Client().choice.currentRegion, 7);
    EXPECT_EQ(Client().run.startupFailed, 0);
    const std::string log = install.DebugLogText();
    // The second entry is two adjacent literals with no comma between them, so they form one
    // string: the grid lines and the world line must follow each other in the log with nothing in
    // between. The other entries may stand anywhere.
    for (const char* line : {"Checking ArenaValid for Region #1!\n", "Loading Grid: [1]\nAll samples freed\nGrid Loaded.\n"
                             "Wld World Initialized.\n", "PerfOpt: OldRiverFlag = ", "Support: HwFig = ",
                             "Time to Before WldDestroyWorld: ", "Time to WldDestroyWorld: ", "Time to ClearMessages: "}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_NE(install.UserDat().find("cameramode=0"), std::string::npos);
    EXPECT_EQ(Replies().login.udpConfirmed, 1);
    EXPECT_GT(FramesLastSecond, 0);
    EXPECT_EQ(FindObjectByServerId(300), 0);
    // The place request, the entry handshake, the settings of code 220, a
    // position report and the leave of code 172.
    // The leave goes out as the session ends: give the service a moment to
    // record it.
    std::vector<std::string> codes = TcpCodes(service);
    // Asks again every 20 ms, up to 100 times, so about 2 seconds at most, and stops as soon as
    // code 172 shows up.
    for (int wait = 0; wait < 100 && std::count(codes.begin(), codes.end(), "172") == 0; ++wait) {
        Sleep(20);
        codes = TcpCodes(service);
    }
    EXPECT_TRUE(InOrder(codes, {"16", "212", "232", "43", "191", "220", "169", "172"}))
        << ::testing::PrintToString(codes);
}

// The demo service's character phase sends the account's character list
// (tools/standin_service); the last slot's character gives the player its
// name, model, figure and size before the own object is made, and the entry
// runs as without it.
TEST_F(LoginEndToEnd, TheDemoCharacterListGivesThePlayerItsFigureAtEntry) {
    const TemporaryFolder folder;
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR +
                                "/tools/standin_service/character_list.py > " + folder.File("list.hex");
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string list = folder.Read("list.hex");
    // The script's output ends in a newline, which would break the JSON string that Send builds.
    // If the text were nothing but newlines, find_last_not_of would give npos, adding 1 would wrap
    // to 0, and the whole text would be erased.
    list.erase(list.find_last_not_of('\n') + 1);
    // One answer to code 16 carries both messages, the character list ahead of the session id, so
    // the list is there before the character phase has its id.
    StandinProcess service(WorldEntryScript(R"({"op": "sleep", "ms": 300})", 1000,
                                            Send(253, list) + ", " + Send(40, kSessionId)));
    ASSERT_TRUE(service.Started());
    ConnectForTheWorld(service);
    WorldInstall install("[region001]\nexpansion=2\n");
    install.WriteUserDat("[main]\ncameramode=0\n");
    constexpr int kDemoModelRow = 10;
    constexpr int kDemoFigure = 7;
    // Links the two numbers the test expects: model row 10 comes with the character, and this
    // column turns it into figure 7. Without the row, figureModel could not be checked against a
    // known value.
    MonsterRecordTable()[kDemoModelRow].column[MonsterRecord::kBaseModelColumn] = kDemoFigure;
    Replies().login.realmAssignment = 1;
    Client().choice.lastSlot = 0;

    EXPECT_EQ(RunWorldSession(&state_), 1);
    // The slot choice and the model row are shared, so they are restored straight after the
    // session and before the checks; the checks read only what the session left in the slots, the
    // names and the state.
    Client().choice.lastSlot = -1;
    MonsterRecordTable()[kDemoModelRow] = MonsterRecord{};
    EXPECT_STREQ(CharacterSlots[0].name, "Hero");
    EXPECT_STREQ(CharacterSlots[0].zoneName, "Vale of Embers");
    EXPECT_EQ(CharacterSlots[0].region, 1);
    EXPECT_STREQ(names_.name, "Hero");
    EXPECT_EQ(state_.modelRow, kDemoModelRow);
    EXPECT_EQ(state_.figureModel, kDemoFigure);
    EXPECT_EQ(state_.sizeClass, 2);
    const std::vector<std::string> codes = TcpCodes(service);
    EXPECT_TRUE(InOrder(codes, {"16", "212", "232", "43", "191", "220"})) << ::testing::PrintToString(codes);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "255"), 0) << "the list needed no defaults";
    CharacterSlots[0] = CharacterSlotRecord{};
}

TEST_F(LoginEndToEnd, AWorldEntryTheServiceRefusesEndsTheSessionWithoutFrames) {
    // The service closes the connection once it has seen code 232 and never sends code 43, so the
    // entry handshake cannot finish.
    const std::string script = R"({"server_version": "34010808", "steps": [{"op": "wait_key"},
        {"op": "wait_tcp", "code": 232}, {"op": "close"}],
        "rules": [)" + Rule(167, Send(42, kAccepted)) + "," + Rule(16, Send(40, kSessionId)) + "," +
                               Rule(212, Send(32, std::string(48, '0')) + "," + Send(33, "00")) + "]}";
    StandinProcess service(script);
    ASSERT_TRUE(service.Started());
    ConnectForTheWorld(service);
    WorldInstall install("[region001]\nexpansion=1\n");
    // A model change kept for a player whose object never came must not
    // reach the next session.
    StorePendingModelChange(1, 2, 100, 0);
    // Nor must a target, a ground target or an auto-run.
    Session().selection.currentTarget = 5;
    Session().groundTarget.placing = 1;
    Session().controlStep.autoRun = kAutoRunOn;

    // The result 0 tells this end apart from the 1 of a session that was entered. startupFailed
    // stays 0 as well, so a refused entry does not count as a failed start, and the client goes
    // back to the front end.
    EXPECT_EQ(RunWorldSession(&state_), 0);
    EXPECT_FALSE(PendingModel().set);
    EXPECT_EQ(Session().selection, PlayerSelection{});
    EXPECT_EQ(Session().groundTarget, GroundTargetState{});
    EXPECT_EQ(Session().controlStep, ControlStepState{});
    EXPECT_EQ(Session().records.motion, nullptr);
    EXPECT_EQ(Client().run.gameState, kStateBackToFrontEnd);
    EXPECT_EQ(InWorld, 0);
    EXPECT_EQ(Client().run.startupFailed, 0);
    const std::vector<std::string> codes = TcpCodes(service);
    EXPECT_TRUE(InOrder(codes, {"212", "232"}));
    // The session must stop at the point of refusal: neither the client's reply 43 nor the
    // settings of code 220 may go out.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "43"), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "220"), 0);
    // The two lines have to be neighbours: the world was set up and the next thing logged is its
    // removal.
    EXPECT_NE(install.DebugLogText().find("Wld World Initialized.\nTime to Before WldDestroyWorld: "), std::string::npos);
    // The link object outlives the test, so the lost connection is not left marked for the next
    // one.
    ServiceLink().connectionLost = 0;
}

TEST_F(LoginEndToEnd, EachRefusalReachesTheLoginScreenWithItsText) {
    const std::pair<int, const char*> reasons[] = {
        {1, "Your Password is Incorrect!"},
        {11, "Your account is already logged in!"},
        {19, "Your account is banned from this server type."},
        {42, "Service not Available."},
    };
    for (const auto& [reason, text] : reasons) {
        char hex[16];
        // The reason is the first byte of the payload: 42 gives 2a01080800 and 11 gives
        // 0b01080800. Ten digits and the terminator fit in the array.
        std::snprintf(hex, sizeof(hex), "%02x01080800", reason);
        StandinProcess service(R"({"server_version": "34010808", "rules": [)" + Rule(167, Send(44, hex)) + "]}");
        ASSERT_TRUE(service.Started());
        PointLinkAt(service);
        // A new login screen in each round keeps the text of the reason before it from satisfying
        // ScreenShows.
        Pregame_CreateLoginScreen("", "", "", 0);
        EXPECT_EQ(ConnectToService(&state_, -1), 0) << reason;
        EXPECT_EQ(Replies().login.loginAccepted, 0);
        EXPECT_EQ(Replies().login.loginRefusalReason, reason);
        EXPECT_STREQ(LoginRefusalText(), text);
        EXPECT_TRUE(ScreenShows(text)) << reason;
        EXPECT_EQ(ConnectionMode, kConnectionOffline);
        // Each round starts its own service, so the waiting messages and the link are reset before
        // the next PointLinkAt.
        ClearMessages();
        ResetLinkForTest();
    }
}

TEST_F(LoginEndToEnd, ARefusalOfReasonZeroDoesNotEndTheLoginWait) {
    // One log-in is answered twice, first with a refusal whose reason byte is 00 and then with the
    // acceptance. The reason doubles as the flag that a refusal has come, so a 0 there reads as no
    // refusal and the wait goes on to code 42.
    StandinProcess service(R"({"server_version": "34010808", "rules": [)" +
                           Rule(167, Send(44, "0001080800") + "," + Send(42, kAccepted)) + "]}");
    ASSERT_TRUE(service.Started());
    PointLinkAt(service);
    EXPECT_EQ(ConnectToService(&state_, -1), 1);
    EXPECT_EQ(Replies().login.loginRefusalReason, 0);
    int logins = 0;
    for (const auto& frame : service.Frames("tcp")) {
        logins += frame.at("code") == "167" ? 1 : 0;
    }
    // The client must get there by waiting on, not by sending its log-in a second time.
    EXPECT_EQ(logins, 1);
}

// The password text a log-in frame the service received carries (bytes 5
// on, up to its terminator).
std::string LoggedInPassword(const StandinProcess& service) {
    for (const auto& frame : service.Frames("tcp")) {
        if (frame.at("code") == "167") {
            std::string text;
            const std::string& hex = frame.at("payload");
            // Byte 5 starts at hex digit 10, and each step takes two digits. 73 65 63 72 65 74 00
            // gives "secret", ending at the 00 pair. The bound on i + 1 ends the loop when the
            // payload has no terminator.
            for (std::size_t i = 10; i + 1 < hex.size() && hex.compare(i, 2, "00") != 0; i += 2) {
                text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            }
            return text;
        }
    }
    // A text no test uses as a password, so a missing log-in frame cannot be mistaken for an empty
    // password.
    return "<no log-in>";
}

TEST_F(LoginEndToEnd, ThePasswordIsClearedOnceTheLogInIsAnswered) {
    // One accepted and one refused log-in: the password has to go in both cases, not just after a
    // success.
    const std::pair<const char*, int> answers[] = {{kAccepted, 42}, {"0101080800", 44}};
    for (const auto& [hex, code] : answers) {
        // Set anew in each round, because the round before has cleared the password. The account
        // name is kept, as the last check shows.
        ASSERT_TRUE(SetLoginFields("Alice", "secret"));
        StandinProcess service(R"({"server_version": "34010808", "rules": [)" + Rule(167, Send(code, hex)) + "]}");
        ASSERT_TRUE(service.Started());
        PointLinkAt(service);
        EXPECT_EQ(ConnectToService(&state_, -1), code == 42 ? 1 : 0);
        EXPECT_EQ(LoggedInPassword(service), "secret") << code;
        EXPECT_STREQ(LoginFields().password, "") << code;
        EXPECT_STREQ(LoginFields().accountName, "Alice") << code;
        ClearMessages();
        ResetLinkForTest();
    }
}

TEST_F(LoginEndToEnd, EachConnectFromTheCommandLineSendsItsPasswordAgain) {
    // The command line's fields are shared, so a copy is kept and put back at the end.
    const CommandLineLoginFields saved = CommandLineLogin;
    CommandLineLogin.present = 1;
    std::snprintf(CommandLineLogin.accountName, kLoginFieldSize, "Bob");
    std::snprintf(CommandLineLogin.password, kLoginFieldSize, "pw");
    // The second round is the one that matters. The login fields' password is empty after the
    // first connect, so the second "pw" can only come from the command line's own copy, which a
    // connect must leave untouched.
    for (int connect = 0; connect < 2; ++connect) {
        StandinProcess service(AcceptingService());
        ASSERT_TRUE(service.Started());
        PointLinkAt(service);
        EXPECT_EQ(ConnectToService(&state_, -1), 1) << connect;
        EXPECT_EQ(LoggedInPassword(service), "pw") << connect;
        EXPECT_STREQ(LoginFields().password, "") << connect;
        ClearMessages();
        ResetLinkForTest();
    }
    CommandLineLogin = saved;
}

TEST_F(LoginEndToEnd, AFailedKeyExchangeShowsThatTheServiceIsNotAvailable) {
    StandinProcess service(AcceptingService());
    ASSERT_TRUE(service.Started());
    // Address and port are set by hand instead of through PointLinkAt, and the assertion below
    // makes sure that no service key is set. The service can thus be reached, but the key exchange
    // fails.
    std::snprintf(SocketConfig.address, sizeof(SocketConfig.address), "127.0.0.1");
    SocketConfig.portInUse = service.TcpPort();
    ASSERT_EQ(ServiceLink().serviceKey, nullptr);
    EXPECT_EQ(ConnectToService(&state_, -1), 0);
    EXPECT_EQ(ServiceLink().keyExchangeFailed, 1);
    EXPECT_EQ(Replies().login.loginAccepted, 0);
    EXPECT_TRUE(ScreenShows("Service not Available."));
    EXPECT_EQ(ConnectionMode, kConnectionOffline);
}

TEST_F(LoginEndToEnd, ASilentServiceEndsTheWaitThroughTheLinkWatch) {
    // The script answers the log-in and nothing else, so no session id ever comes. The service
    // holds on for 4 seconds, which keeps a closed connection from being what ends the wait.
    StandinProcess service(AcceptingService(4000));
    ASSERT_TRUE(service.Started());
    PointLinkAt(service);
    ASSERT_EQ(ConnectToService(&state_, -1), 1);
    ASSERT_EQ(Replies().login.loginAccepted, 1);

    Client().run.gameState = kStateJoin;
    // The last stream frame lies 31 seconds back: the next statistics tick
    // finds the link silent.
    ServiceLink().lastTcpFrameTime = GetTime() - 310000;
    // A short interval of 50 ms brings the statistics tick soon after the wait begins. The wait
    // must return false and leave the link marked as lost.
    SetTimer(MainWindowHandle, kStatisticsTimer, 50, nullptr);
    EXPECT_FALSE(WaitForSessionId(ServiceLink(), Replies().login));
    EXPECT_EQ(ServiceLink().connectionLost, 1);
}

TEST_F(LoginEndToEnd, AQuitEndsAWait) {
    // This script never sends code 45, so the quit message has to be what ends the wait below.
    StandinProcess service(AcceptingService(3000));
    ASSERT_TRUE(service.Started());
    PointLinkAt(service);
    ASSERT_EQ(ConnectToService(&state_, -1), 1);
    ASSERT_EQ(Replies().login.loginAccepted, 1);
    PostQuitMessage(0);
    const std::uint64_t start = GetTime();
    EXPECT_FALSE(WaitForCode45(ServiceLink(), Replies().login));
    // 20000 ticks are 2 seconds. The service stays for 3 seconds after the key exchange, so a wait
    // that only ended when the service left would be too slow for this limit.
    EXPECT_LT(GetTime() - start, 20000u);
}

}  // namespace

// The arrow key held through the display's key events walks the player over
// the ground: the service receives position reports whose zone y grows.
TEST_F(LoginEndToEnd, AnArrowKeyHeldInTheWorldWalksThePlayerAndTheReportsFollow) {
    // Selects SDL's dummy video driver, so the test needs no screen. SDL reads the variable when
    // its video part starts, so it is set before the window is shown.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    StandinProcess service(WorldEntryScript(R"({"op": "sleep", "ms": 2600})", 1000));
    ASSERT_TRUE(service.Started());
    ConnectForTheWorld(service);
    // One city zone (no terrain to load) holds the whole world.
    WorldInstall install(
        "[region001]\nexpansion=2\n[zone001]\nenabled=1\nregion=1\ntype=1\nname=Town\n"
        "region_offset_x=0\nregion_offset_y=0\nwidth=128\nheight=128\n");
    install.WriteUserDat("[main]\ncameramode=0\npointermode=1\n");

    // The first-run layout: the Up arrow (scan code 72) walks forward.
    Input().keyBindings = KeyBindingTable{};
    // The binding uses the scan code 72, while the event below uses SDL's own name for the key.
    // The test therefore also covers the translation between the two.
    Input().keyBindings[kActionForward] = KeyBinding{72, 0};
    ShowWindow(MainWindowHandle, SW_SHOW);
    ASSERT_NE(GetDisplayWindow(MainWindowHandle), nullptr);
    SetFocus(MainWindowHandle);
    SetMouseWindow(MainWindowHandle);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    // The event names its SDL window, so the window must have been shown and its display window
    // found before this point.
    event.key.windowID = SDL_GetWindowID(GetDisplayWindow(MainWindowHandle));
    event.key.keysym.scancode = SDL_SCANCODE_UP;
    // SDL copies the event into its queue, so the local may go out of scope. No key-up event
    // follows, which leaves the key held for the whole session.
    SDL_PushEvent(&event);

    EXPECT_EQ(RunWorldSession(&state_), 1);
    SetMouseWindow(nullptr);
    Input().keyBindings = KeyBindingTable{};
    // The key was never let go, so its state is cleared here, like the bindings, before another
    // test reads the keyboard.
    ReleaseAllKeys();

    // Position reports: the zone y (bytes 8 and 9, high byte first) grows.
    std::vector<int> ys;
    for (const auto& frame : service.Frames("tcp")) {
        if (frame.at("code") != "169") continue;
        const std::string& hex = frame.at("payload");
        // Ten bytes, or 20 digits, are needed: the y value takes digits 16 to 19. A shorter
        // payload would make substr return too little or throw.
        ASSERT_GE(hex.size(), 20u);
        ys.push_back(std::stoi(hex.substr(16, 4), nullptr, 16));
    }
    ASSERT_GE(ys.size(), 3u) << ::testing::PrintToString(ys);
    // Equal neighbours pass this check, so two reports from the same place are allowed; the next
    // check demands real progress of more than 100 units.
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end())) << ::testing::PrintToString(ys);
    EXPECT_GT(ys.back(), ys.front() + 100) << ::testing::PrintToString(ys);
    EXPECT_LT(ys.back(), 191 * 4) << ::testing::PrintToString(ys);  // never faster than running
}

// The service moves the player by a zone change from region 1 into region
// 3, whose one zone is the demo dungeon the content pipeline builds: the
// second world session enters the dungeon world and reports from it.
TEST_F(LoginEndToEnd, AZoneChangeLeadsIntoTheDemoDungeon) {
    // The demo dungeon's files, made before the service starts waiting.
    const TemporaryFolder content;
    // Builds only the area of this one file into the temporary folder; the zones are copied into
    // the test's install further down.
    const std::string build = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR + "/tools/content --out " +
                              content.File("install") + " --tools " + GAME_BINARY_DIR + "/tools " + GAME_SOURCE_DIR +
                              "/tools/content/areas/dungeon020.toml > /dev/null";
    ASSERT_EQ(std::system(build.c_str()), 0);
    // The player object of the second entry stands 50 units above the first
    // hall of the dungeon (region word 3).
    const std::string inDungeon = "00003eb200007b0000007f00000001000000000000030000";
    // The handshake of one world entry, placed twice in the script below, once for each session.
    // The wait for code 232 is given a timeout of 60, as loading a world comes before it.
    const std::string entry = R"({"op": "wait_tcp", "code": 232, "timeout": 60}, )" + Send(43, "") +
                              R"(, {"op": "wait_tcp", "code": 43}, {"op": "wait_tcp", "code": 191}, )" + Send(45, "");
    // Order of the script: first entry, code 183 with 0003 to send the player to region 3, second
    // entry, time for reports, then code 183 with 0001 to end the second session. The rule for
    // code 212 gives the same position to both entries.
    const std::string script = R"({"server_version": "34010808", "steps": [{"op": "wait_key"}, )" + entry +
                               R"(, {"op": "sleep", "ms": 300}, )" + Send(183, "0003") + ", " + entry +
                               R"(, {"op": "sleep", "ms": 1500}, )" + Send(183, "0001") +
                               R"(, {"op": "sleep", "ms": 3000}], "rules": [)" + Rule(167, Send(42, kAccepted)) +
                               "," + Rule(16, Send(40, kSessionId)) + "," +
                               Rule(212, Send(32, inDungeon) + "," + Send(33, "00")) + "," +
                               R"({"when": {"transport": "udp", "code": 20}, "send": [)" +
                               Send(47, std::string(48, '0')) + "]}]}";
    StandinProcess service(script, 60.0);
    ASSERT_TRUE(service.Started());
    ConnectForTheWorld(service);
    // The engine's classes, as the client's start-up registers them, for the
    // dungeon's template NIFs.
    NiStartEngine();
    WorldInstall install("[region001]\nexpansion=2\n[region003]\nexpansion=2\n"
                         "[zone020]\nenabled=1\nregion=3\ntype=2\nname=Ember Halls\nregion_offset_x=1\n"
                         "region_offset_y=1\nwidth=1\nheight=1\n");
    // The copy must be in place before the second session loads region 3, whose only zone, 20,
    // takes its files from this folder.
    std::filesystem::copy(content.File("install/zones"), install.File("zones"),
                          std::filesystem::copy_options::recursive);
    install.WriteUserDat("[main]\ncameramode=0\n");
    // The world's lines go to the debug log as the client's start-up hands
    // them over.
    SetWorldLogWriters([](const char* line) { DebugLog("%s", line); }, [](const char* line) { DebugLog("%s", line); });

    // Each call runs one world session up to its zone change. The first leaves region 3 as the
    // current region, and the second call enters the world from that value.
    EXPECT_EQ(RunWorldSession(&state_), 1);
    EXPECT_EQ(Client().choice.currentRegion, 3);
    EXPECT_EQ(RunWorldSession(&state_), 1);
    // The writers are removed and the engine is stopped only after both sessions have ended, since
    // the dungeon's files are loaded within them.
    SetWorldLogWriters(nullptr, nullptr);
    NiStopEngine();
    EXPECT_EQ(Client().choice.currentRegion, 1);
    const std::string log = install.DebugLogText();
    // Starting from the line of region 3 leaves out what the first session logged. Each search
    // then begins where the last one matched, so the lines must come in this order.
    std::size_t at = log.find("Checking ArenaValid for Region #3!\n");
    ASSERT_NE(at, std::string::npos) << log;
    for (const char* line : {"Before WldCreateDungeonWorld\n", "After WldCreateDungeonWorld\n",
                             "Time to WldCreateTerrainWorld: "}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << log;
    }
    EXPECT_EQ(log.find("Failed to Load Dungeon"), std::string::npos) << log;
    std::vector<std::string> codes = TcpCodes(service);
    // Two leaves are expected, one for each session, and the second may still be on its way; the
    // loop gives it about 2 seconds.
    for (int wait = 0; wait < 100 && std::count(codes.begin(), codes.end(), "172") < 2; ++wait) {
        Sleep(20);
        codes = TcpCodes(service);
    }
    // The first 172 lies between the two handshakes, which shows that the first session was left
    // before the second asked to enter. Code 169 after the second 191 is the report from inside
    // the dungeon.
    EXPECT_TRUE(InOrder(codes, {"212", "232", "43", "172", "212", "232", "43", "191", "169", "172"}))
        << ::testing::PrintToString(codes);
}
