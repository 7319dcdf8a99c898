#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/manager/calls/ifm_realm_war.h"
#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_messages.h"
#include "ui/windows/frontier/keep_war_status.h"

namespace {

TEST(KeepWarStatus, RecordOfKeepIds) {
    struct Case {
        int keepId, owner;
        bool shown;
        int id, flags;
    } const cases[] = {
        {50, 1, true, 1 << 6 | 0 << 3 | 0, 1},          // Ruroro's first keep, its own
        {56, 2, true, 1 << 6 | 6 << 3 | 0, 2},          // Ruroro's last keep, Zazired's
        {1 << 8 | 50, 2, true, 1 << 6 | 0 << 3 | 1, 2},  // its first tower
        {4 << 8 | 81, 3, true, 2 << 6 | 6 << 3 | 4, 3},  // Zazired's last keep's fourth tower
        {100, 3, true, 3 << 6 | 0, 3},                   // Dizazaze
        {106, 0, true, 3 << 6 | 6 << 3, 0},
        {75, 4, true, 2 << 6, 0},                        // no realm 4 owner
        {5 << 8 | 50, 1, false, 0, 0},                   // tower numbers end at 4
        {57, 1, false, 0, 0},                            // between the frontiers
        {74, 1, false, 0, 0},
        {107, 1, false, 0, 0},
        {125, 1, false, 0, 0},                           // a battleground keep
    };
    for (const Case& c : cases) {
        RealmWarKeepStatus status;
        status.claimant[0] = 'x';
        ASSERT_EQ(WarStatusOfKeep(c.keepId, c.owner, status), c.shown) << c.keepId;
        if (!c.shown) continue;
        EXPECT_EQ(status.id, c.id) << c.keepId;
        EXPECT_EQ(status.flags, c.flags) << c.keepId;
        EXPECT_EQ(status.claimant[0], '\0') << c.keepId;
    }
}

struct Delivered {
    std::vector<RealmWarKeepStatus> keeps, towers;
};
Delivered gDelivered;

class NoScene final : public KeepSceneCalls {
public:
    bool FrontierDataLoaded() override { return true; }
    void LoadFrontierData() override {}
    float PieceBaseScale() override { return 1.0f; }
    float TerrainHeight(float, float) override { return 0.0f; }
    void PlayerPosition(float* x, float* y) override { *x = *y = 1.0e6f; }
    void ReseatObjectsNear(float, float, float) override {}
    void AdvanceAnimations(float) override {}
    int CreateScene(int, int, std::uint32_t, std::uint32_t, std::uint32_t, int, int) override { return 0; }
    void DestroyScene(int) override {}
    void SetRealmAndTier(int, int, int) override {}
    void ClearHookpointMarkers(int) override {}
    void ShowHookpoint(int, int, int) override {}
    void MarkChanged(int) override {}
    void AddPiece(int, int, int, int, float, float, float, float, int) override {}
    void RemovePiece(int, int) override {}
    bool PieceInCollision(int, int) override { return false; }
    void SetPieceInCollision(int, int, bool) override {}
    void ApplyDamageStage(int, int, int, bool) override {}
    void ApplyPieceFlag(int, int, bool) override {}
    void SettlePiece(int, int) override {}
    void PlayDestruction(int, int) override {}
    void ApplyDoor(int, int, int, int) override {}
    int CreateComponentObject(int, float, float, int, int) override { return 0; }
    void RemoveObject(int) override {}
    void PlaceObject(int, float, float, const char*, int) override {}
    void SetObjectLevel(int, int) override {}
};

class KeepMessagesToWarMaps : public ::testing::Test {
protected:
    void SetUp() override {
        gDelivered = {};
        RealmWarMapCalls calls;
        calls.setKeeps = [](const RealmWarKeepStatus* records, int count) {
            gDelivered.keeps.insert(gDelivered.keeps.end(), records, records + count);
        };
        calls.setTowers = [](const RealmWarKeepStatus* records, int count) {
            gDelivered.towers.insert(gDelivered.towers.end(), records, records + count);
        };
        SetRealmWarMapCalls(calls);
    }
    void TearDown() override { SetRealmWarMapCalls(RealmWarMapCalls{}); }

    // The keep messages' payloads in host order.
    void Message(int code, std::uint16_t keepId, std::vector<std::uint8_t> rest) {
        std::vector<std::uint8_t> payload(2);
        std::memcpy(payload.data(), &keepId, sizeof keepId);
        payload.insert(payload.end(), rest.begin(), rest.end());
        ApplyKeepMessage(keeps, code, payload.data(), static_cast<int>(payload.size()));
    }
    void Register(std::uint16_t keepId, std::uint8_t realm) {
        std::vector<std::uint8_t> rest(14);
        rest[12] = realm;
        rest[13] = 5;
        Message(105, keepId, rest);
    }

    NoScene scene;
    KeepList keeps{scene};
};

TEST_F(KeepMessagesToWarMaps, OwnersFollowRegistrationUpdateAndFullStatus) {
    Register(50, 1);
    Register(1 << 8 | 50, 1);
    ASSERT_EQ(gDelivered.keeps.size(), 1u);
    EXPECT_EQ(gDelivered.keeps[0].id, 1 << 6);
    EXPECT_EQ(gDelivered.keeps[0].flags, 1);
    ASSERT_EQ(gDelivered.towers.size(), 1u);
    EXPECT_EQ(gDelivered.towers[0].id, 1 << 6 | 1);

    Message(106, 50, {2, 5});  // the capture
    ASSERT_EQ(gDelivered.keeps.size(), 2u);
    EXPECT_EQ(gDelivered.keeps[1].flags, 2);
    Message(103, 1 << 8 | 50, {3, 5, 0});
    ASSERT_EQ(gDelivered.towers.size(), 2u);
    EXPECT_EQ(gDelivered.towers[1].flags, 3);
}

TEST_F(KeepMessagesToWarMaps, UnknownKeepsShortPayloadsAndOtherMessagesReportNothing) {
    Message(106, 50, {2, 5});  // not registered
    Register(125, 1);           // a battleground keep
    Register(50, 1);
    gDelivered = {};
    Message(107, 50, {});
    Message(109, 50, {0, 1, 0, 40, 0});
    std::uint8_t shortUpdate[] = {50};
    ApplyKeepMessage(keeps, 106, shortUpdate, 1);
    EXPECT_TRUE(gDelivered.keeps.empty());
    EXPECT_TRUE(gDelivered.towers.empty());
}

}  // namespace
