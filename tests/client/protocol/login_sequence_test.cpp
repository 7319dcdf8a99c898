/*
 * Checks which region JoinRegion enters for a character slot's region and realm.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/session/login_sequence.h"

namespace {

TEST(JoinRegion, HoldingRegionsGiveTheRealmsHomeRegion) {
    struct Case {
        int slotRegion;
        int realm;
        int entered;
    };
    // Regions 248 and 253 lead realm 2 to 100, while 244 stays 244; realms 0 and 4 end in region
    // 1.
    const std::vector<Case> cases = {
        {7, 1, 7},     {244, 2, 244}, {245, 1, 1},   {248, 2, 100}, {249, 3, 249}, {250, 3, 200},
        {253, 2, 100}, {254, 3, 254}, {251, 0, 1},   {252, 4, 1},   {0, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinRegion(c.slotRegion, c.realm), c.entered) << c.slotRegion << " realm " << c.realm;
    }
}

}  // namespace
