#include <gtest/gtest.h>

#include <cstdint>

#include "ui/manager/calls/ifm_realm_war.h"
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

}  // namespace
