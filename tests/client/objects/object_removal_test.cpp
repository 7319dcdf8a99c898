/*
 * Checks what a code 162 message does to creatures, ground objects and player figures for
 * different kind values, and how a keep piece takes over a server id already in use. The fixture
 * writes a small sound install and starts the sound system on a null output, so tests can count
 * voices and read a volume. Tests look up an object's table index before removing it, because
 * afterwards the server id may no longer find it.
 */
#include <gtest/gtest.h>

#include "client/handlers/objects/keep_piece_object.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"
#include "tests/client/objects/object_payloads.h"
#include "tests/support/sound_install.h"

#include <cmath>
#include <memory>

namespace {

// The creature table names a sound for the wolf's disappear column, heard
// at full volume up to 0 and not at all beyond 5000.
class ObjectRemoval : public ObjectMessageTest {
protected:
    void SetUp() override {
        ObjectMessageTest::SetUp();
        install_ = std::make_unique<SoundInstall>();
        install_->Write("Sounds/Tessin_sounds.csv", ",0,wolf_vanish,wolf.wav,1.0,1.0,C,0,0,5000\n");
        for (const char* file : {"mp3s", "groups", "queues", "loops"})
            install_->Write(std::string("Sounds/Tessin_") + file + ".csv", "");
        install_->Write("Sounds/Tessin_creatures.csv", "41,Wolf,,,,,wolf_vanish\n");
        install_->WriteTone("Sounds/wolf.wav", 22050, 2205, 440.0);
        ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
        // Comes after the files are written and the output and clock are set, so the start finds
        // the complete install.
        ASSERT_EQ(InitSoundSystem(), 1);
    }

    void TearDown() override {
        // The sound system stops before the install it was started on is released.
        ShutdownSoundSystem();
        install_.reset();
        ObjectMessageTest::TearDown();
    }

    // The voices playing now, and the volume of the last one.
    static int PlayingVoices(float* volume = nullptr) {
        // Voices count from 1. When none is playing, the caller's volume keeps the value it had.
        int count = 0;
        for (int v = 1; v <= kDriverVoices; ++v) {
            if (TheSoundDriver().VoiceSample(v) != 0) {
                ++count;
                if (volume != nullptr)
                    *volume = TheSoundDriver().VoiceVolume(v);
            }
        }
        return count;
    }

    std::unique_ptr<SoundInstall> install_;
};

std::vector<std::uint8_t> Removal(unsigned serverId, unsigned kind) {
    std::vector<std::uint8_t> payload(4);
    PutBig16(payload, 0, serverId);
    PutBig16(payload, 2, kind);
    return payload;
}

TEST_F(ObjectRemoval, FadingPlaysTheDisappearSoundAndLetsFiguresFade) {
    Dispatch(218, CreaturePayload(300, 41, "Wolf"));
    const int wolf = FindObjectByServerId(300);
    // Set by hand, since the test loads no figure. The rock further down is left without one and
    // goes at once.
    GetGameObject(wolf).figureId = 5;
    Dispatch(162, Removal(300, 0));
    // One voice, at the volume its distance from the listener at the origin
    // gives.
    float volume = 0.0f;
    EXPECT_EQ(PlayingVoices(&volume), 1);
    const GameObject& o = GetGameObject(wolf);
    EXPECT_FLOAT_EQ(o.x, 1000.0f);
    EXPECT_FLOAT_EQ(o.y, 2000.0f);
    // With z at 0 the distance from 1000, 2000 is about 2236, so the expected volume is 1 - 0.447,
    // or about 0.553.
    const float distance = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
    EXPECT_NEAR(volume, 1.0f - distance / 5000.0f, 1e-4f);
    // The slot lives on as a corpse while the server id is already free, so these checks need the
    // saved index.
    EXPECT_TRUE(IsGameObjectActive(wolf));
    EXPECT_EQ(GetGameObject(wolf).kind, kCorpseKind);
    EXPECT_EQ(FindObjectByServerId(300), 0);

    Dispatch(217, GroundObjectPayload(217, 301, 10, 1, "Rock"));
    const int rock = FindObjectByServerId(301);
    Dispatch(162, Removal(301, 0));
    // Still the wolf's voice alone: the rock adds none.
    EXPECT_EQ(PlayingVoices(), 1);
    EXPECT_FALSE(IsGameObjectActive(rock));
}

TEST_F(ObjectRemoval, KindsOneAndTwo) {
    Dispatch(218, CreaturePayload(310, 41, "Wolf"));
    const int wolf = FindObjectByServerId(310);
    GetGameObject(wolf).figureId = 5;
    // Kind 1 drops the object at once and in silence, even though it has a figure id.
    Dispatch(162, Removal(310, 1));
    EXPECT_FALSE(IsGameObjectActive(wolf));
    EXPECT_EQ(PlayingVoices(), 0);

    PlayerCreateFields player;
    player.serverId = 311;
    Dispatch(75, PlayerCreatePayload(player));
    ASSERT_TRUE(IsSessionKnown(12));
    // An id that matches no object leaves session 12 alone. The same kind sent for 311 takes both
    // the figure and its session row.
    Dispatch(162, Removal(999, 2));
    EXPECT_TRUE(IsSessionKnown(12));
    Dispatch(162, Removal(311, 2));
    EXPECT_FALSE(IsSessionKnown(12));
    EXPECT_EQ(FindObjectByServerId(311), 0);

    // Neither an unused id with an odd kind nor a payload one byte short of the four may create
    // anything. A highest used index of 0 also shows that the wolf and the player gave their slots
    // back.
    Dispatch(162, Removal(312, 7));
    Dispatch(162, {0x01, 0x37, 0});
    EXPECT_EQ(GameObjectHighestUsed(), 0);
}

TEST_F(ObjectRemoval, KeepPiecesReplaceOtherObjectsOfTheirId) {
    Dispatch(218, CreaturePayload(320, 41, "Wolf"));
    const int wolf = FindObjectByServerId(320);
    const int piece = CreateKeepPieceObject(320, 64.0f, 128.0f, 9, 4);
    ASSERT_GT(piece, 0);
    EXPECT_EQ(FindObjectByServerId(320), piece);
    // The piece may be given the wolf's old slot, in which case that index is active again, so
    // both outcomes count as replaced.
    EXPECT_TRUE(piece == wolf || !IsGameObjectActive(wolf));
    const GameObject& o = GetGameObject(piece);
    EXPECT_EQ(o.kind, kGroundObjectKind);
    EXPECT_EQ(o.keepId, 9);
    EXPECT_EQ(o.keepPieceIndex, 4);
    EXPECT_EQ(o.structurePiece, 1);
    EXPECT_EQ(o.size, 50);
    EXPECT_EQ(o.groundClamped, 1);
    EXPECT_FLOAT_EQ(o.x, 64.0f);
    EXPECT_FLOAT_EQ(o.z, 0.0f);
    char name[48];
    GetGameObjectName(kObjectName, piece, name, sizeof(name));
    EXPECT_STREQ(name, "Keep Piece");
}

}  // namespace
