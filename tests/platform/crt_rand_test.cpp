/*
 * Pins CrtRand to the known first values for seeds 1 and 0, and checks over 100000 draws that its
 * results stay within 0 to kCrtRandMax.
 */
#include "platform/runtime/crt_rand.h"

#include <gtest/gtest.h>

TEST(CrtRand, FollowsTheClassicSequence)
{
    // The first values after the runtime's seeds 1 and 0.
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), 41);
    EXPECT_EQ(CrtRand(), 18467);
    EXPECT_EQ(CrtRand(), 6334);
    EXPECT_EQ(CrtRand(), 26500);
    CrtSrand(0);
    EXPECT_EQ(CrtRand(), 38);
    EXPECT_EQ(CrtRand(), 7719);
}

TEST(CrtRand, StaysInFifteenBits)
{
    CrtSrand(12345);
    for (int i = 0; i < 100000; ++i) {
        int v = CrtRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kCrtRandMax);
    }
}
