/*
 * Dispatches combat mode, death, revival and health messages to the client and checks what they
 * leave in the combat record, the figures, the session table, the music and the sent frames. The
 * fixture builds one figure for the player, tied to the player's server id, and starts the sound
 * system on a null output with a small set of sound tables, so that cries and weapon sounds can be
 * checked by counting voices. Combat, session and sound state are shared beyond a single test, so
 * setup resets them before the figure is made and teardown closes the sound system. Sent frames
 * are drained on reading, so a check sees only those sent since the last read.
 */
#include <memory>
#include <string>
#include <vector>

#include "client/handlers/combat/combat_state.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "client/state/client_state.h"
#include "game/play/player/player_combat.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "platform/runtime/crt_rand.h"
#include "sound/system/sound_system.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/game/figures/support/recorded_figure_calls.h"
#include "tests/support/fresh_player_session.h"
#include "tests/support/sound_install.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_combat.h"

namespace {

// Column of an object record that holds the number of its weapon sound set; the weapon test puts 4
// here to reach row 4 of the weapons table.
constexpr int kWeaponSoundSetColumn = 27;
constexpr int kCombatMode = 116;
constexpr int kAlive = 137;
constexpr int kHealth = 173;
constexpr int kDeath = 174;
constexpr unsigned kOwnServerId = 77;

class CombatState : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        // The combat record outlives a test. With inCombat left at 1, the next test's enter
        // message would count as a repeat and send no report.
        Combat() = PlayerCombat{};
        FreshPlayerSession();
        RecordedAnimationPlays() = AnimationPlayCalls{};
        StartSound();
        // The session holds only a pointer to this member; the fixture owns the record, which
        // lives until the test object is destroyed.
        Session().records.motion = &motion_;
        // This stat, the figure's serverId and ownObjectId must agree, since messages name the
        // player by server id 77 and the checks look at this one figure.
        stats_[kOwnServerIdStat] = kOwnServerId;
        own_ = CreateGameObject(kPlayerFigureKind);
        MarkGameObjectInUse(own_);
        GetGameObject(own_).serverId = kOwnServerId;
        state_.ownObjectId = own_;
        ClearSessionTable();
        // Discards what setup itself may have sent, so that SentCodes reports the test's own
        // frames.
        TakeSentFrames();
    }
    void TearDown() override {
        // The sound system is closed before the SoundInstall holding its files is destroyed.
        ShutdownSoundSystem();
        install_.reset();
        ClearSessionTable();
        // The music test leaves region 27 here, which would keep combat music quiet in later
        // tests.
        Client().choice.currentRegion = 0;
        ProtocolTest::TearDown();
    }

    // A player of another session with its figure.
    static int OtherPlayer(int session, unsigned serverId) {
        const int row = AddSessionRow(session, "Other");
        // The row and the figure carry the same id, so a message can reach both. The row keeps 16
        // bits, so ids must stay below 65536.
        Sessions().rows[row].playerObjectId = static_cast<std::uint16_t>(serverId);
        const int object = CreateGameObject(kPlayerFigureKind);
        MarkGameObjectInUse(object);
        GetGameObject(object).serverId = serverId;
        return object;
    }

    // Reading takes the frames away: a second call returns only codes sent after the first, which
    // is how a repeated message is shown to report nothing.
    static std::vector<int> SentCodes() {
        std::vector<int> codes;
        for (const SentFrame& frame : TakeSentFrames()) {
            codes.push_back(frame.code);
        }
        return codes;
    }

    // Both combat tracks, and a death cry in column 4 of creature row 3.
    void StartSound() {
        install_ = std::make_unique<SoundInstall>();
        install_->Write("Sounds/Tessin_sounds.csv", ",0,cry,cry.wav,1.0,1.0,C,0,0,5000\n"
                                                    ",1,draw,draw.wav,1.0,1.0,C,0,0,5000\n"
                                                    ",2,sheathe,sheathe.wav,1.0,1.0,C,0,0,5000\n");
        install_->Write("Sounds/Tessin_mp3s.csv", ",5,mp3_Combat1,one.wav\n,6,mp3_Combat2,two.wav\n");
        for (const char* file : {"groups", "queues", "loops"})
            install_->Write(std::string("Sounds/Tessin_") + file + ".csv", "");
        // Columns count from 0 after the row number and the name. Here the cry is the seventh
        // field, so column 4; in the weapons row below, draw is the fifth field (column 2) and
        // sheathe, 20 commas later, lands in column 22.
        install_->Write("Sounds/Tessin_creatures.csv", "3,Man,,,,,cry\n");
        // Weapon sound set 4: draw in column 2, sheathe in column 22.
        install_->Write("Sounds/Tessin_weapons.csv", "4,Sword,,,draw" + std::string(19, ',') + ",sheathe\n");
        // Covers each wav named in the sound and music tables above; a row added there needs its
        // file added here.
        for (const char* wav :
             {"Sounds/cry.wav", "Sounds/one.wav", "Sounds/two.wav", "Sounds/draw.wav", "Sounds/sheathe.wav"})
            install_->WriteTone(wav, 22050, 2205, 440.0);
        ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
        // ASSERT_EQ can stand only in a function returning void, so StartSound must keep that
        // return type.
        ASSERT_EQ(InitSoundSystem(), 1);
    }

    // Gives the first of the two tracks that is playing, or an empty string for neither;
    // mp3_Combat1 wins if both are.
    static std::string CombatTrack() {
        for (const char* track : {"mp3_Combat1", "mp3_Combat2"})
            if (IsMusicPlaying(track))
                return track;
        return "";
    }

    std::unique_ptr<SoundInstall> install_;
    PlayerMotion motion_;
    int own_ = 0;
};

// Payload of the death and alive messages: the id's high byte, its low byte, then two zeros. 300
// is 0x012C and becomes 01 2C 00 00; higher bits of a larger id are lost.
std::vector<std::uint8_t> Id(unsigned serverId) {
    return {static_cast<std::uint8_t>(serverId >> 8), static_cast<std::uint8_t>(serverId), 0, 0};
}

TEST_F(CombatState, EnteringCombatDrawsStartsMusicOnceAndReports) {
    Dispatch(kCombatMode, {1});
    EXPECT_EQ(Combat().inCombat, 1);
    EXPECT_EQ(RecordedInterfaceCombatMode(), 1);
    EXPECT_EQ(SentCodes(), std::vector<int>{169});
    // The track is picked at random, so its name is kept for comparison instead of expecting a
    // fixed one.
    const std::string track = CombatTrack();
    EXPECT_FALSE(track.empty());

    Dispatch(kCombatMode, {1});  // already in combat: no restart, no report
    EXPECT_EQ(CombatTrack(), track);
    EXPECT_FALSE(IsMusicFading());
    EXPECT_TRUE(SentCodes().empty());
}

// The player's object has no figure here, so no animation is left to wait
// for (the time left of a playing one-shot is the figure tests' concern).
TEST_F(CombatState, LeavingCombatWithoutARunningAnimationSheathesAtOnce) {
    Dispatch(kCombatMode, {1});
    Dispatch(kCombatMode, {0});
    EXPECT_EQ(Combat().inCombat, 0);
    EXPECT_EQ(Combat().sheathDelay, 0);
    EXPECT_TRUE(IsMusicFading());
    Dispatch(kCombatMode, {0});  // already out of combat
    EXPECT_EQ(Combat().sheathDelay, 0);
}

TEST_F(CombatState, CombatMusicPicksByTheRandomValueAndKeepsQuietInRegion27) {
    // Seeds whose first draw modulo 100 is 49 and 50.
    int seed49 = -1;
    int seed50 = -1;
    for (int seed = 0; seed < 10000 && (seed49 < 0 || seed50 < 0); ++seed) {
        CrtSrand(static_cast<unsigned>(seed));
        // The conditional yields a variable to assign to: seed49, seed50, or seed itself, where
        // the assignment changes nothing. Until both are found, a later match replaces an earlier
        // one.
        const int value = CrtRand() % 100;
        (value == 49 ? seed49 : value == 50 ? seed50 : seed) = seed;
    }
    // 49 and 50 lie on either side of the switch between the tracks. The seed is set right before
    // the start, because any other draw in between would use up the chosen value.
    CrtSrand(static_cast<unsigned>(seed49));
    StartCombatMusic();
    EXPECT_EQ(CombatTrack(), "mp3_Combat2");
    StopCombatMusic();
    CrtSrand(static_cast<unsigned>(seed50));
    StartCombatMusic();  // the playing track fades: a new pick
    EXPECT_EQ(CombatTrack(), "mp3_Combat1");

    // Without this stop, a track left from the pick above could hide whether region 27 kept the
    // music quiet.
    StopMusic();
    Client().choice.currentRegion = 27;
    StartCombatMusic();
    EXPECT_EQ(CombatTrack(), "");
}

TEST_F(CombatState, PlayerDiesOnceAndRevives) {
    Dispatch(kCombatMode, {1});
    // Any value other than 0 would do; it makes the clearing of the target by death visible.
    Session().selection.currentTarget = 5;
    // Selects creature row 3, whose column 4 names the cry; the one voice counted below comes from
    // it.
    GetGameObject(own_).monsterId = 3;
    Dispatch(kDeath, Id(kOwnServerId));
    EXPECT_EQ(state_.dead, 1);
    EXPECT_EQ(GetGameObject(own_).dead, 1);
    EXPECT_EQ(GetGameObject(own_).posture, 11);
    EXPECT_EQ(Combat().inCombat, 0);
    EXPECT_EQ(Combat().deathTimer, 5000);
    EXPECT_EQ(Session().selection.currentTarget, 0);
    EXPECT_EQ(PlayingSoundVoices(), 1);  // the death cry
    EXPECT_TRUE(IsMusicFading());

    Dispatch(kDeath, Id(kOwnServerId));  // already dead
    EXPECT_EQ(PlayingSoundVoices(), 1);

    // While the lock is set, an alive message leaves the player dead; the same message works once
    // it is cleared.
    Combat().revivalLock = 1;
    Dispatch(kAlive, Id(kOwnServerId));
    EXPECT_EQ(state_.dead, 1);
    Combat().revivalLock = 0;
    // A low value first, so the 100 below must come from the revival, which also sets stat 109.
    GetGameObject(own_).health = 3;
    Dispatch(kAlive, Id(kOwnServerId));
    EXPECT_EQ(state_.dead, 0);
    EXPECT_EQ(GetGameObject(own_).dead, 0);
    EXPECT_EQ(GetGameObject(own_).posture, 0);
    EXPECT_EQ(GetGameObject(own_).health, 100);
    EXPECT_EQ(GetPlayerStat(109), 100);
}

TEST_F(CombatState, ARiderWhoDiesStandsBesideTheHorse) {
    const int horse = CreateGameObject(kCreatureKind);
    MarkGameObjectInUse(horse);
    // Starts at 1 so that the 0 below shows that death reset it. Only the riding link is dropped;
    // horseId still names the horse.
    GetGameObject(horse).plateState = 1;
    GetGameObject(own_).horseId = static_cast<std::uint32_t>(horse);
    GetGameObject(own_).ridingHorse = 1;
    Dispatch(kDeath, Id(kOwnServerId));
    EXPECT_EQ(GetGameObject(own_).ridingHorse, 0);
    EXPECT_EQ(GetGameObject(own_).horseId, static_cast<std::uint32_t>(horse)) << "the horse stays beside the dead rider";
    EXPECT_EQ(GetGameObject(horse).plateState, 0);
}

TEST_F(CombatState, OtherPlayersDieAndLeaveWhenAliveAgain) {
    const int other = OtherPlayer(5, 300);
    // The plate of the dead figure ends up at half the size: 80 gives 40.
    GetGameObject(other).size = 80;
    GetGameObject(other).monsterId = 3;
    Dispatch(kDeath, Id(300));
    EXPECT_EQ(Sessions().rows[FindSessionRowByObjectId(300)].dead, 1);
    EXPECT_EQ(GetGameObject(other).dead, 1);
    EXPECT_EQ(GetGameObject(other).plateHeight, 40);
    EXPECT_EQ(PlayingSoundVoices(), 1);

    // For other players an alive message removes the figure whatever its dead flag says, and the
    // player's own dead state stays untouched.
    const int living = OtherPlayer(6, 301);
    Dispatch(kAlive, Id(301));  // removed even though it was alive
    EXPECT_FALSE(IsGameObjectActive(living));
    Dispatch(kAlive, Id(300));
    EXPECT_FALSE(IsGameObjectActive(other));
    EXPECT_EQ(state_.dead, 0);

    Dispatch(kDeath, Id(999));  // unknown: nothing
    EXPECT_EQ(PlayingSoundVoices(), 1);
}

TEST_F(CombatState, HealthValuesSetPostureAndStats) {
    struct Case {
        std::vector<std::uint8_t> payload;
        int health;
        int sitting;
        int stat109;
    };
    // Byte 0 is health, byte 1 goes to stat 109, byte 4 is 2 for sitting and 0 for not, and bytes
    // 5 and 6 go to stats 111 and 105. The rows run in order on one figure, so the two refused
    // ones expect the values left by the third.
    const Case cases[] = {
        {{80, 90, 0, 0, 2, 11, 12}, 80, 1, 90},
        {{70, 60, 0, 0, 2, 11, 12}, 70, 1, 60},
        {{60, 50, 0, 0, 0, 11, 12}, 60, 0, 50},
        {{101, 1, 0, 0, 2, 1, 1}, 60, 0, 50},  // health past 100: refused
        {{50, 1, 0, 0, 2, 1}, 60, 0, 50},      // short
    };
    for (const Case& c : cases) {
        Dispatch(kHealth, c.payload);
        EXPECT_EQ(GetGameObject(own_).health, c.health);
        EXPECT_EQ(GetGameObject(own_).action23Flag, c.sitting);
        EXPECT_EQ(GetPlayerStat(109), c.stat109);
    }
    // The first two rows both sit, yet only the change into sitting plays an animation.
    EXPECT_EQ(RecordedAnimationPlays().count, 1);  // the sit animation plays once
    // The refused rows carry 1 in these places, so 11 and 12 also show that nothing of them was
    // stored.
    EXPECT_EQ(GetPlayerStat(111), 11);
    EXPECT_EQ(GetPlayerStat(105), 12);
}

// The draw and sheathe sounds come from the sound set of the weapon in held
// slot B; without a weapon there, or without slot B, nothing sounds.
TEST_F(CombatState, DrawingAndSheathingSoundTheWeaponInHeldSlotB) {
    constexpr int kSword = 7;
    constexpr int kStaff = 8;
    ObjectRecordTable()[kSword].column[kWeaponSoundSetColumn] = 4;
    GameObject& own = GetGameObject(own_);
    // activeSlotB is the index into heldItems: 1 finds the sword, 2 the staff, and 0 an empty
    // hand.
    own.heldItems[1] = kSword;
    own.heldItems[2] = kStaff;  // a weapon without a sound set
    struct Case {
        int slotB;
        int mode;
        int voices;
    };
    // Each case is slot, mode and voices added; mode 0 sheathes and 1 draws. 255 stands for having
    // no slot B, so it must not be used as an index.
    for (const Case c : {Case{1, 0, 1}, Case{1, 1, 1}, Case{2, 1, 0}, Case{0, 1, 0}, Case{255, 1, 0}}) {
        own.activeSlotB = static_cast<std::int16_t>(c.slotB);
        // Voices from earlier cases may still be playing, so the difference is compared and not
        // the total.
        const int before = PlayingSoundVoices();
        SetPlayerWeaponsDrawn(c.mode);
        EXPECT_EQ(PlayingSoundVoices() - before, c.voices) << c.slotB << " " << c.mode;
    }
    // The object records are a global table, so the sword's row is put back to its defaults for
    // later tests.
    ObjectRecordTable()[kSword] = ObjectRecord{};
}

}  // namespace
