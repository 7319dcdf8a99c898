/*
 * Tests the hash map, pointer list and pointer array, with attention to chains, holes and the ends
 * of the sequence. Small cases pin down return values and counts, while two randomized tests run
 * the same operations on a standard container and compare the results. Fixed seeds make those runs
 * repeatable. The list test also reads the node pool's free count, which is shared beyond the
 * single list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/container/ni_hash_map.h"
#include "engine/core/container/ni_node_pool.h"
#include "engine/core/container/ni_ptr_list.h"
#include "engine/core/object/ni_ptr_array.h"

namespace {

// Lists the keys in iteration order. GetNext hands out the current entry and moves pos on; pos
// becomes null after the last one, which ends the loop, and an empty map never enters it.
std::vector<uint32_t> Keys(const NiHashMap<uint32_t, uint32_t>& kMap)
{
    std::vector<uint32_t> kKeys;
    for (auto pos = kMap.GetFirstPos(); pos;) {
        uint32_t uiKey = 0, uiValue = 0;
        kMap.GetNext(pos, uiKey, uiValue);
        kKeys.push_back(uiKey);
    }
    return kKeys;
}

TEST(HashMap, KeysSharingAChainStayReachableAfterRemoval)
{
    NiHashMap<uint32_t, uint32_t> kMap(37);
    kMap.SetAt(1, 10);
    // With 37 buckets, 38 % 37 = 1, so this key lands in the chain of key 1. Removing it must
    // relink the chain without losing the other entry.
    kMap.SetAt(38, 380);
    uint32_t uiValue = 0;
    EXPECT_TRUE(kMap.RemoveAt(38));
    EXPECT_FALSE(kMap.RemoveAt(38));
    ASSERT_TRUE(kMap.GetAt(1, uiValue));
    EXPECT_EQ(uiValue, 10u);
    uiValue = 7;
    EXPECT_FALSE(kMap.GetAt(38, uiValue));
    EXPECT_EQ(uiValue, 7u) << "a miss leaves the value untouched";
}

TEST(HashMap, SetAtOfAnExistingKeyReplacesWithoutCounting)
{
    NiHashMap<uint32_t, uint32_t> kMap(37);
    kMap.SetAt(5, 1);
    kMap.SetAt(5, 2);
    uint32_t uiValue = 0;
    EXPECT_EQ(kMap.GetCount(), 1u);
    EXPECT_TRUE(kMap.GetAt(5, uiValue));
    EXPECT_EQ(uiValue, 2u);
}

TEST(HashMap, IterationVisitsBucketsInOrderThenEnds)
{
    NiHashMap<uint32_t, uint32_t> kMap(37);
    kMap.SetAt(30, 0);
    kMap.SetAt(3, 0);
    kMap.SetAt(3 + 37, 0);  // same chain as 3, linked at its head
    // Bucket 3 comes before bucket 30, and within it 40 precedes 3 because new entries go to the
    // head.
    EXPECT_EQ(Keys(kMap), (std::vector<uint32_t>{40, 3, 30}));
    kMap.RemoveAll();
    EXPECT_EQ(kMap.GetFirstPos(), nullptr);
    EXPECT_EQ(kMap.GetCount(), 0u);
}

TEST(HashMap, AgreesWithTheStandardMapOverRandomOperations)
{
    NiHashMap<uint32_t, uint32_t> kMap(37);
    std::unordered_map<uint32_t, uint32_t> kReference;
    std::mt19937 kRandom(7);
    for (int i = 0; i < 5000; ++i) {
        // 200 possible keys over 37 buckets force chains of several entries, and make replacing or
        // removing an existing key common.
        uint32_t uiKey = kRandom() % 200;
        switch (kRandom() % 3) {
        case 0:
        case 1:
            kMap.SetAt(uiKey, static_cast<uint32_t>(i));
            kReference[uiKey] = static_cast<uint32_t>(i);
            break;
        default:
            // erase returns 0 or 1 for a unique key, so this also checks the result of removing an
            // absent key.
            EXPECT_EQ(kMap.RemoveAt(uiKey), kReference.erase(uiKey) == 1);
        }
    }
    ASSERT_EQ(kMap.GetCount(), kReference.size());
    for (auto [uiKey, uiValue] : kReference) {
        uint32_t uiGot = 0;
        ASSERT_TRUE(kMap.GetAt(uiKey, uiGot));
        EXPECT_EQ(uiGot, uiValue);
    }
    // The count is kept separately from the chains, so walking them shows that no entry is linked
    // twice or left behind.
    EXPECT_EQ(Keys(kMap).size(), kReference.size());
}

// A map whose values are counted: ClearValue is called once per replaced or
// removed value.
class CountingMap : public NiHashMap<uint32_t, uint32_t> {
public:
    // Must run here: once the base destructor is entered, virtual calls no longer reach this
    // class's ClearValue.
    ~CountingMap() override { RemoveAll(); }
    int m_iCleared = 0;

protected:
    void ClearValue(Item*) override { ++m_iCleared; }
};

TEST(HashMap, ClearValueRunsForEveryReplacedOrRemovedValue)
{
    CountingMap kMap;
    kMap.SetAt(1, 1);
    kMap.SetAt(1, 2);
    kMap.SetAt(2, 3);
    kMap.RemoveAt(2);
    // The first insertion of a key clears nothing. The replaced value of key 1 and the removed key
    // 2 make two, and RemoveAll adds the one value left.
    EXPECT_EQ(kMap.m_iCleared, 2);
    kMap.RemoveAll();
    EXPECT_EQ(kMap.m_iCleared, 3);
}

TEST(PtrList, AgreesWithTheStandardListAndGivesNodesBack)
{
    int aiValues[50] = {};
    size_t uiFreeBefore = 0;
    {
        NiPtrList<int> kList;
        std::list<int*> kReference;
        std::mt19937 kRandom(11);
        for (int i = 0; i < 2000; ++i) {
            // Only 50 addresses are used, so the same pointer is often in the list several times.
            // The ints themselves are never read.
            int* piElement = &aiValues[kRandom() % 50];
            switch (kRandom() % 4) {
            case 0:
                kList.AddHead(piElement);
                kReference.push_front(piElement);
                break;
            case 1:
                kList.AddTail(piElement);
                kReference.push_back(piElement);
                break;
            default: {
                // Remove returns its argument whether or not it was found. It takes out the first
                // match only, as the std::find below does.
                EXPECT_EQ(kList.Remove(piElement), piElement);
                auto it = std::find(kReference.begin(), kReference.end(), piElement);
                if (it != kReference.end())
                    kReference.erase(it);
            }
            }
        }
        std::vector<int*> kGot;
        for (auto pos = kList.GetHeadPos(); pos;)
            kGot.push_back(NiPtrList<int>::GetNext(pos));
        EXPECT_EQ(kGot, std::vector<int*>(kReference.begin(), kReference.end()));
        EXPECT_EQ(kList.GetSize(), kReference.size());
        // Taken just before the list goes out of scope: the nodes it still holds must join the
        // free ones, no more and no fewer.
        uiFreeBefore = NiNodePool::FreeCount() + kList.GetSize();
    }
    EXPECT_EQ(NiNodePool::FreeCount(), uiFreeBefore) << "the destructor gives every node back";
}

TEST(PtrList, RemovePosMovesToTheFollowingNodeAndFixesTheEnds)
{
    int a = 0, b = 0, c = 0;
    NiPtrList<int> kList;
    kList.AddTail(&a);
    kList.AddTail(&b);
    kList.AddTail(&c);
    auto pos = kList.FindPos(&c);
    // RemovePos takes pos by reference and advances it. After the tail there is no next node, so
    // pos becomes null and the tail moves back to b.
    EXPECT_EQ(kList.RemovePos(pos), &c);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(kList.GetTail(), &b);
    pos = kList.GetHeadPos();
    kList.RemovePos(pos);
    EXPECT_EQ(NiPtrList<int>::Get(pos), &b);
    EXPECT_EQ(kList.GetHead(), &b);
    int d = 0;
    EXPECT_EQ(kList.Remove(&d), &d) << "absent: the argument comes back";
    EXPECT_EQ(kList.GetSize(), 1u);
}

TEST(PtrArray, RemoveAtOfTheLastSlotLowersTheSizeByOne)
{
    int a = 0, b = 0;
    NiPtrArray<int> kArray(8);
    kArray.SetAt(0, &a);
    kArray.SetAt(3, &b);
    EXPECT_EQ(kArray.RemoveAt(3), &b);
    // The size is one past the last slot in use, 4 before the removal, while the effective size
    // counts the non-null entries.
    EXPECT_EQ(kArray.GetSize(), 3u) << "slots 1 and 2 are empty too, but the size drops by one only";
    EXPECT_EQ(kArray.GetEffectiveSize(), 1u);
    // Slot 5 lies past the size and slot 1 is empty; both give null and leave the counts
    // unchanged.
    EXPECT_EQ(kArray.RemoveAt(5), nullptr);
    EXPECT_EQ(kArray.RemoveAt(1), nullptr);
    EXPECT_EQ(kArray.GetSize(), 3u);
}

TEST(PtrArray, SetSizeTrimsEntriesAndCounts)
{
    int a = 0, b = 0, c = 0;
    NiPtrArray<int> kArray(8);
    kArray.SetAt(0, &a);
    kArray.SetAt(3, &b);
    kArray.SetAt(5, &c);
    kArray.SetSize(2);
    EXPECT_EQ(kArray.GetAt(0), &a);
    // Slots 3 and 5 are cut off, so their entries must leave the effective count as well. The size
    // becomes the requested 2, although slot 1 is empty.
    EXPECT_EQ(kArray.GetEffectiveSize(), 1u);
    EXPECT_EQ(kArray.GetSize(), 2u);
}

TEST(PtrArray, AddFirstEmptyFillsHolesThenAppends)
{
    int a = 0, b = 0, c = 0;
    // Starts with 2 slots and grows by 4, so the third entry brings the capacity to 2 + 4 = 6.
    NiPtrArray<int> kArray(2, 4);
    // Null marks an empty slot and cannot be stored as an entry, hence -1 instead of an index.
    EXPECT_EQ(kArray.AddFirstEmpty(nullptr), -1);
    EXPECT_EQ(kArray.AddFirstEmpty(&a), 0);
    EXPECT_EQ(kArray.AddFirstEmpty(&b), 1);
    kArray.RemoveAt(0);
    // The hole at slot 0 is reused before the array is extended.
    EXPECT_EQ(kArray.AddFirstEmpty(&c), 0);
    EXPECT_EQ(kArray.AddFirstEmpty(&a), 2);
    EXPECT_EQ(kArray.GetAllocatedSize(), 6u) << "grown by the grow-by step";
    EXPECT_EQ(kArray.GetEffectiveSize(), 3u);
}

}  // namespace
