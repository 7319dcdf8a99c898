/*
 * Tests how a BufferStore sums up the locks made between two uploads. Lock and Unlock record flags
 * and widen one dirty range, the getters tell the backend how and what to write, and MarkClean
 * ends the round. The first test runs lock sequences from a table through this cycle; the second
 * checks the state a store has before its first lock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d9/resources/buffers.h"

namespace {

// What the locks since the last upload leave for the backend: whether the
// contents were discarded, whether every write promised not to overwrite
// bytes in use, and the range to upload.
TEST(BufferStoreTest, LocksSinceTheLastUploadDecideHowItWrites) {
    struct Lock {
        UINT offset, size;
        DWORD flags;
    };
    struct Case {
        const char* name;
        std::vector<Lock> locks;
        bool discarded, noOverwriteOnly;
        UINT dirtyBegin, dirtyEnd;
    };
    // The dirty range is a single span around the writes, gaps included: locks at 0..8 and 32..40
    // leave 0..40. One plain lock in either order cancels the no-overwrite promise, and a discard
    // stays in force through later locks. Read-only locks change nothing, even when combined with
    // a discard.
    const Case cases[] = {
        {"plain", {{16, 8, 0}}, false, false, 16, 24},
        {"no-overwrite", {{16, 8, D3DLOCK_NOOVERWRITE}}, false, true, 16, 24},
        {"no-overwrite, other flags", {{16, 8, D3DLOCK_NOOVERWRITE | D3DLOCK_NOSYSLOCK | D3DLOCK_DONOTWAIT}},
         false, true, 16, 24},
        {"appended no-overwrites", {{0, 8, D3DLOCK_NOOVERWRITE}, {8, 8, D3DLOCK_NOOVERWRITE}}, false, true, 0, 16},
        {"no-overwrite then plain", {{0, 8, D3DLOCK_NOOVERWRITE}, {32, 8, 0}}, false, false, 0, 40},
        {"plain then no-overwrite", {{32, 8, 0}, {0, 8, D3DLOCK_NOOVERWRITE}}, false, false, 0, 40},
        {"discard", {{0, 8, D3DLOCK_DISCARD}}, true, false, 0, 8},
        {"discard with no-overwrite", {{0, 8, D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE}}, true, false, 0, 8},
        {"discard then no-overwrite", {{0, 8, D3DLOCK_DISCARD}, {8, 8, D3DLOCK_NOOVERWRITE}}, true, false, 0, 16},
        {"read-only", {{0, 8, D3DLOCK_READONLY}}, false, false, 0, 0},
        {"read-only with discard", {{0, 8, D3DLOCK_READONLY | D3DLOCK_DISCARD}}, false, false, 0, 0},
        {"no-overwrite then read-only", {{8, 8, D3DLOCK_NOOVERWRITE}, {0, 0, D3DLOCK_READONLY}}, false, true, 8, 16},
    };
    for (const Case& c : cases) {
        BufferStore store(64, BufferStore::Start::kZeroed);
        // A zeroed store starts with its 64 bytes dirty; without this the expected ranges would be
        // hidden inside 0..64.
        store.MarkClean();
        for (const Lock& lock : c.locks) {
            void* data = nullptr;
            ASSERT_EQ(store.Lock(lock.offset, lock.size, &data, lock.flags), D3D_OK) << c.name;
            ASSERT_EQ(store.Unlock(), D3D_OK) << c.name;
        }
        EXPECT_EQ(store.Discarded(), c.discarded) << c.name;
        EXPECT_EQ(store.NoOverwriteOnly(), c.noOverwriteOnly) << c.name;
        EXPECT_EQ(store.DirtyBegin(), c.dirtyBegin) << c.name;
        EXPECT_EQ(store.DirtyEnd(), c.dirtyEnd) << c.name;
        store.MarkClean();
        // With no lock since the upload there is no promise to report, so the flag must fall back
        // to false.
        EXPECT_FALSE(store.NoOverwriteOnly()) << c.name << ": after the upload";
    }
}

// A buffer starts zero-filled with all of it to upload; a dynamic buffer's
// bytes are undefined, so nothing is to upload until a lock writes some.
TEST(BufferStoreTest, StartsZeroedAndDirtyOrUndefinedAndClean) {
    BufferStore zeroed(64, BufferStore::Start::kZeroed);
    EXPECT_TRUE(zeroed.Defined());
    EXPECT_EQ(zeroed.DirtyBegin(), 0u);
    EXPECT_EQ(zeroed.DirtyEnd(), 64u);
    for (BYTE b : zeroed.Bytes()) ASSERT_EQ(b, 0);

    BufferStore undefined(64, BufferStore::Start::kUndefined);
    EXPECT_FALSE(undefined.Defined());
    // The storage has its full size from the start, although its contents do not count as defined.
    EXPECT_EQ(undefined.Bytes().size(), 64u);
    EXPECT_FALSE(undefined.HasDirtyRange());
    void* data = nullptr;
    // The first write makes just its own range dirty, 16 + 8 = 24, not the whole buffer.
    ASSERT_EQ(undefined.Lock(16, 8, &data, D3DLOCK_DISCARD), D3D_OK);
    ASSERT_EQ(undefined.Unlock(), D3D_OK);
    EXPECT_EQ(undefined.DirtyBegin(), 16u);
    EXPECT_EQ(undefined.DirtyEnd(), 24u);
}

}  // namespace
