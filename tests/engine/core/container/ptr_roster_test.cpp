/*
 * Runs a NiPtrRoster through seeded random additions and removals beside a std::vector model, and
 * demands the same size, head and membership after each step. Once the run ends, the whole
 * contents are compared by iterator, by index and from the tail. Null additions and Clear come
 * last, on the filled roster.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/container/ni_ptr_roster.h"

namespace {

std::vector<int*> HeadFirst(const NiPtrRoster<int>& kRoster)
{
    std::vector<int*> kEntries;
    for (int* piEntry : kRoster)
        kEntries.push_back(piEntry);
    return kEntries;
}

// The roster against a plain vector kept head first the slow way, through
// additions, repeated entries and removals in a random order that leave
// holes and pack them away.
TEST(PtrRoster, KeepsTheOrderOfAListFilledAtItsHead)
{
    int aiValues[64] = {};
    NiPtrRoster<int> kRoster;
    std::vector<int*> kModel;
    std::mt19937 kRandom(7);
    for (int iStep = 0; iStep < 4000; ++iStep) {
        int* piValue = &aiValues[kRandom() % 64];
        if (kRandom() % 3 != 0) {
            kRoster.AddHead(piValue);
            kModel.insert(kModel.begin(), piValue);
        } else {
            // std::erase drops every copy of the value and returns how many went, so Remove must
            // take out all duplicates as well and report the same count, 0 for a value not listed.
            const auto uiListed = static_cast<uint32_t>(std::erase(kModel, piValue));
            ASSERT_EQ(kRoster.Remove(piValue), uiListed);
        }
        ASSERT_EQ(kRoster.GetSize(), kModel.size());
        ASSERT_EQ(kRoster.GetHead(), kModel.empty() ? nullptr : kModel.front());
        ASSERT_EQ(kRoster.Contains(piValue), std::find(kModel.begin(), kModel.end(), piValue) != kModel.end());
    }
    EXPECT_EQ(HeadFirst(kRoster), kModel);
    // The last index tried is one past the end, where GetAt must give null.
    for (uint32_t i = 0; i <= kModel.size(); ++i)
        EXPECT_EQ(kRoster.GetAt(i), i < kModel.size() ? kModel[i] : nullptr) << i;
    std::vector<int*> kFromTail;
    kRoster.ForEachFromTail([&](int* piEntry) { kFromTail.push_back(piEntry); });
    EXPECT_EQ(kFromTail, std::vector<int*>(kModel.rbegin(), kModel.rend()));

    kRoster.AddHead(nullptr);
    EXPECT_EQ(kRoster.GetSize(), kModel.size()) << "null is never listed";
    kRoster.Clear();
    EXPECT_TRUE(kRoster.IsEmpty());
    EXPECT_EQ(kRoster.GetHead(), nullptr);
    EXPECT_FALSE(kRoster.Contains(&aiValues[0]));
}

}  // namespace
