#include "platform/system/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::int32_t Ahead(std::uint32_t later, std::uint32_t earlier) { return static_cast<std::int32_t>(later - earlier); }

// The recent count is brought forward by a refresh, by about the time that
// passed, and never behind a count GetTickCount has already handed out.
TEST(RecentTickCount, RefreshCatchesUpWithoutSteppingBack) {
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t precise = GetTickCount();
        RefreshRecentTickCount();
        ASSERT_GE(Ahead(GetRecentTickCount(), precise), 0) << "at round " << i;
        ASSERT_LE(Ahead(GetRecentTickCount(), GetTickCount()), 0) << "at round " << i;
    }
    const std::uint32_t before = GetTickCount();
    Sleep(40);
    RefreshRecentTickCount();
    // The coarse clock trails by at most a kernel tick (10 ms at the slowest).
    EXPECT_GE(Ahead(GetRecentTickCount(), before), 30);
    EXPECT_LE(Ahead(GetRecentTickCount(), GetTickCount()), 0);
}

}  // namespace
